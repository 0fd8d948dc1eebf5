#include "StillDefaultButtons.h"

#include <QApplication>
#include <QProxyStyle>
#include <QStyleOption>

namespace style {

#ifdef Q_OS_WIN

namespace {

// The Windows style animates a control through the style object of its
// style option, and runs an animation only while that object takes the
// updates it sends (a widget repaints on each). This style hands the style
// a stand-in object for the default button's bevel: the pulse started on it
// paints its first frame, the button's default look, and ends at its first
// update, which the stand-in leaves untaken; the stand-in is also marked as
// not to be animated, so that no state transition starts on it either.
class StillDefaultButtonStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
        if (element != CE_PushButtonBevel || button == nullptr || button->styleObject == nullptr
            || !button->features.testFlag(QStyleOptionButton::DefaultButton)) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        QStyleOptionButton still(*button);
        still.styleObject = standIn(*button->styleObject);
        QProxyStyle::drawControl(element, &still, painter, widget);
    }

private:
    static QObject *standIn(QObject &styled)
    {
        static const QString name = QStringLiteral("stillDefaultButtonStyleObject");
        if (auto *existing = styled.findChild<QObject *>(name, Qt::FindDirectChildrenOnly))
            return existing;
        auto *created = new QObject(&styled);
        created->setObjectName(name);
        created->setProperty("_q_no_animation", true);
        return created;
    }
};

} // namespace

void keepDefaultButtonsStill()
{
    if (dynamic_cast<StillDefaultButtonStyle *>(QApplication::style()) == nullptr)
        QApplication::setStyle(new StillDefaultButtonStyle(QApplication::style()->name()));
}

#else

void keepDefaultButtonsStill() {}

#endif

} // namespace style
