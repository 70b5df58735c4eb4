/*
 * Keeps the old and the new value of one change to an activity and puts either back on undo or
 * redo. The constructor used fixes m_kind, on which undo and redo switch, so the members of the
 * other kinds stay at their defaults. Changes go through the target's own change functions, and
 * the sound switch goes through setSound, which both directions share.
 */
#include "LmActivityUndo.h"

#include "LmActivitieBaseItem.h"
#include "LmActivitiesBaseObject.h"

#include <QAbstractButton>

LmActivityUndo::LmActivityUndo(QAbstractButton* box, bool checked, LmActivitiesBaseObject* activity)
    : m_kind(CheckBox), m_box(box), m_checked(checked), m_soundActivity(activity), m_forActivity(activity != nullptr)
{
}

// Without an activity the box itself is the target. m_forActivity is kept apart from
// m_soundActivity because a deleted activity leaves a null pointer too, and such a step must do
// nothing instead of moving the box.
void LmActivityUndo::setSound(bool on)
{
    if (!m_forActivity) {
        if (m_box)
            m_box->setChecked(on);
        return;
    }
    if (!m_soundActivity)
        return;
    m_soundActivity->setAudioOn(on);
    if (m_box && m_box->property("lmShownActivity").value<QObject*>() == m_soundActivity.data())
        m_box->setChecked(on);
}

LmActivityUndo::LmActivityUndo(LmActivitieBasePixmapItem* item, const QString& oldPicture, const QString& newPicture)
    : m_kind(ItemPicture), m_item(item), m_oldItemPicture(oldPicture), m_newItemPicture(newPicture)
{
}

LmActivityUndo::LmActivityUndo(LmActivitiesBaseObject* activity, const QString& oldId, const QString& newId)
    : m_kind(Theme), m_activity(activity), m_oldId(oldId), m_newId(newId)
{
}

LmActivityUndo::LmActivityUndo(LmActivitiesBaseObject* activity, const QString& oldId, const QString& newId,
                               const QByteArray& oldText, const QByteArray& newText)
    : m_kind(Configuration), m_activity(activity), m_oldId(oldId), m_newId(newId), m_oldText(oldText), m_newText(newText)
{
}

LmActivityUndo::LmActivityUndo(LmActivitiesBaseObject* activity, const QString& oldPicture, const QString& newPicture,
                               const QColor& oldColor, const QColor& newColor)
    : m_kind(Background), m_background(activity), m_oldPicture(oldPicture), m_newPicture(newPicture),
      m_oldColor(oldColor), m_newColor(newColor)
{
}

LmActivityUndo::~LmActivityUndo() = default;

LmActivityUndo::Kind LmActivityUndo::kind() const
{
    return m_kind;
}

void LmActivityUndo::redo()
{
    LmUndoCommand::redo();
    // The flag is cleared once, so a redo that follows an undo gets through to the switch.
    if (m_first) {
        m_first = false;
        return;
    }
    switch (m_kind) {
    case ItemPicture:
        if (m_item)
            m_item->changeItemBackground(m_newItemPicture, false);
        break;
    case Configuration:
        if (m_activity)
            m_activity->changeActivity(m_newId, m_newText, false);
        break;
    case Theme:
        if (m_activity)
            m_activity->changeTheme(m_newId, false);
        break;
    case Background:
        // A picture takes precedence, and the colour counts when the picture is empty. A step from
        // a.png to plain red thus sets red on redo and a.png again on undo.
        if (m_background) {
            if (!m_newPicture.isEmpty())
                m_background->changeBackPix(m_newPicture, false);
            else
                m_background->changeBackColor(m_newColor, false);
        }
        break;
    case CheckBox:
        setSound(m_checked);
        break;
    }
}

void LmActivityUndo::undo()
{
    switch (m_kind) {
    case ItemPicture:
        if (m_item)
            m_item->changeItemBackground(m_oldItemPicture, false);
        break;
    case Configuration:
        if (m_activity)
            m_activity->changeActivity(m_oldId, m_oldText, false);
        break;
    case Theme:
        if (m_activity)
            m_activity->changeTheme(m_oldId, false);
        break;
    case Background:
        if (m_background) {
            if (!m_oldPicture.isEmpty())
                m_background->changeBackPix(m_oldPicture, false);
            else
                m_background->changeBackColor(m_oldColor, false);
        }
        break;
    case CheckBox:
        // The earlier state is not stored, being the opposite of the new one: a step made with
        // true switches off here and on again in redo.
        setSound(!m_checked);
        break;
    }
    LmUndoCommand::undo();
}
