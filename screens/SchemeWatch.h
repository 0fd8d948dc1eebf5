#pragma once

#include <QObject>

#include <functional>

// Tells when the desktop's colour scheme may have changed while the program
// runs: the toolkit's palette changed (its platform follows the desktop's
// theme), or, outside Windows, the desktop portal's answer on high contrast
// came or changed. Outside Windows it asks the portal first, without waiting.
class SchemeWatch : public QObject {
public:
    explicit SchemeWatch(std::function<void()> changed);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void()> changed_;
};
