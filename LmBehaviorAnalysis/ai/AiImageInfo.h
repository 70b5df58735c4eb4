#pragma once

#include <QtCore/QMap>
#include <QtCore/QMetaType>
#include <QtCore/QString>
#include <QtGui/QImage>

// One person the AI camera box reported: the picture, the behaviour word
// ("snap", "attend", "raisehand", "headEar", "standup", "banddown"), the
// student's id and the file name the picture is kept under (empty as the
// box client makes the record). Batches travel as QMap<qint64, AiImageInfo>
// keyed by record time in microseconds, read in ascending key order.
struct AiImageInfo
{
    QImage image;
    QString type;
    QString userId;
    QString imageName;
};

Q_DECLARE_METATYPE(AiImageInfo)

// Declares the record and its batch map to the meta-type system under the
// names "AiImageInfo" and "QMap<qint64,AiImageInfo>", for queued signals.
void lmRegisterAiImageInfo();
