/*
 * Gives a delegate button a checked state with a picture of its own. A completed click flips the
 * state and reports the new value through clicked; setChecked() itself emits nothing.
 */
#include "LmCheckDelegateButton.h"

#include <QGraphicsSceneMouseEvent>
#include <QSignalBlocker>

class LmCheckDelegateButtonPrivate
{
public:
    // Kept apart from fileName(), which gives the checked picture while that one is shown.
    QString normalFile;
    QString checkedFile;
    bool checked = false;
    bool pressed = false;
};

LmCheckDelegateButton::LmCheckDelegateButton(const QString& fileName, QGraphicsItem* delegated,
                                             QGraphicsItem* parent, Qt::WindowFrameSection section)
    : LmDelegateButton(fileName, delegated, parent, section), d(new LmCheckDelegateButtonPrivate)
{
    d->normalFile = fileName;
}

LmCheckDelegateButton::~LmCheckDelegateButton() = default;

void LmCheckDelegateButton::setCheckedFileName(const QString& fileName)
{
    d->checkedFile = fileName;
    showPicture();
}

QString LmCheckDelegateButton::checkedFileName() const
{
    return d->checkedFile;
}

QString LmCheckDelegateButton::normalFileName() const
{
    return d->normalFile;
}

void LmCheckDelegateButton::setChecked(bool checked)
{
    if (d->checked == checked)
        return;
    d->checked = checked;
    showPicture();
}

bool LmCheckDelegateButton::isChecked() const
{
    return d->checked;
}

void LmCheckDelegateButton::showPicture()
{
    // Without a checked picture the normal one serves both states.
    const QString wanted = d->checked && !d->checkedFile.isEmpty() ? d->checkedFile : d->normalFile;
    if (fileName() != wanted)
        setFileName(wanted);
}

void LmCheckDelegateButton::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    d->pressed = true;
    LmDelegateButton::mousePressEvent(event);
}

void LmCheckDelegateButton::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    // Pressing, dragging off the button and letting go changes nothing, nor does a release without
    // a press.
    const bool inside = d->pressed && boundingRect().contains(event->pos());
    d->pressed = false;
    {
        // The plain button would report an unchecked click of its own.
        const QSignalBlocker blocker(this);
        LmDelegateButton::mouseReleaseEvent(event);
    }
    if (!inside)
        return;
    // The state changes before the signal, so a slot calling isChecked() sees the value it was
    // passed. Both lines stand outside the blocker's scope, or clicked would be swallowed.
    setChecked(!d->checked);
    emit clicked(d->checked);
}
