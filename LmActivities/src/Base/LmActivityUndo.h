#ifndef LMACTIVITYUNDO_H
#define LMACTIVITYUNDO_H

#include "LmUndoCommand.h"

#include <QByteArray>
#include <QColor>
#include <QPointer>
#include <QString>

class QAbstractButton;
class LmActivitieBasePixmapItem;
class LmActivitiesBaseObject;

// The one undo step of the activities: the sound switch, the picture of one
// item, the configuration or the theme of an activity, or its page
// background. The change is made before the step is pushed, so the push's
// redo does nothing. Targets are held by guarded pointers: a step whose
// target is gone (its page was closed) does nothing.
class LmActivityUndo : public LmUndoCommand
{
public:
    enum Kind { CheckBox, ItemPicture, Theme, Configuration, Background };

    // The sound switch: with an activity, the step switches that activity's
    // sound and moves the box only while the box shows that activity (its
    // property LmActivityPropertyWidget::shownActivityProperty()).
    LmActivityUndo(QAbstractButton* box, bool checked, LmActivitiesBaseObject* activity = nullptr);
    LmActivityUndo(LmActivitieBasePixmapItem* item, const QString& oldPicture, const QString& newPicture);
    LmActivityUndo(LmActivitiesBaseObject* activity, const QString& oldId, const QString& newId);
    LmActivityUndo(LmActivitiesBaseObject* activity, const QString& oldId, const QString& newId,
                   const QByteArray& oldText, const QByteArray& newText);
    LmActivityUndo(LmActivitiesBaseObject* activity, const QString& oldPicture, const QString& newPicture,
                   const QColor& oldColor, const QColor& newColor);
    ~LmActivityUndo() override;

    Kind kind() const;
    void undo() override;
    void redo() override;

private:
    Kind m_kind;
    bool m_first = true;
    QPointer<LmActivitieBasePixmapItem> m_item;
    QString m_oldItemPicture;
    QString m_newItemPicture;
    QPointer<LmActivitiesBaseObject> m_activity;
    QString m_oldId;
    QString m_newId;
    QByteArray m_oldText;
    QByteArray m_newText;
    QPointer<LmActivitiesBaseObject> m_background;
    QString m_oldPicture;
    QString m_newPicture;
    QColor m_oldColor;
    QColor m_newColor;
    QPointer<QAbstractButton> m_box;
    bool m_checked = true;
    QPointer<LmActivitiesBaseObject> m_soundActivity;
    bool m_forActivity = false;

    void setSound(bool on);
};

#endif // LMACTIVITYUNDO_H
