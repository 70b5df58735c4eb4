#ifndef LMPREPARETOOLBUTTON_H
#define LMPREPARETOOLBUTTON_H

#include "LmUIFrameWorkGlobal.h"

#include <QPushButton>

class LmPrepareToolButtonPrivate;

// A button of the preparation toolbar: an icon left of a tool text, or only
// the picture that its style sheet gives.
class LMUIFRAMEWORK_EXPORT LmPrepareToolButton : public QPushButton
{
    Q_OBJECT
public:
    explicit LmPrepareToolButton(QWidget* parent = nullptr);
    ~LmPrepareToolButton() override;

    void setIcon(const QString& path, const QSize& size);
    using QPushButton::setIcon;
    void setToolText(const QString& text);
    QString toolText() const;

private:
    LmPrepareToolButtonPrivate* d;
};

#endif // LMPREPARETOOLBUTTON_H
