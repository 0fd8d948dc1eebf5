// The floor of start-up and of idle: a minimal widgets program, one fixed
// 792 x 573 window with a title, a label and a button.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setFixedSize(792, 573);
    window.setWindowTitle(QStringLiteral("KOR Review floor"));
    QLabel label(QStringLiteral("KOR Review"), &window);
    label.setGeometry(24, 24, 240, 24);
    QPushButton button(QStringLiteral("OK"), &window);
    button.setGeometry(24, 64, 89, 33);
    window.show();
    return QApplication::exec();
}
