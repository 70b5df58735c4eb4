#include "LmAiMessages.h"

#include "LmBehaviorLog.h"
#include "keybehavior.pb.h"

#include <LmPictureReader.h>

#include <QtCore/QUuid>

#include <chrono>

void lmRegisterAiImageInfo()
{
    qRegisterMetaType<AiImageInfo>("AiImageInfo");
    qRegisterMetaType<QMap<qint64, AiImageInfo>>("QMap<qint64,AiImageInfo>");
}

LmAiRecordKeys& LmAiRecordKeys::shared()
{
    static LmAiRecordKeys keys;
    return keys;
}

qint64 LmAiRecordKeys::next()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return next(std::chrono::duration_cast<std::chrono::microseconds>(now).count());
}

qint64 LmAiRecordKeys::next(qint64 now)
{
    qint64 last = m_last.load();
    qint64 key = 0;
    do {
        key = qMax(now, last + 1);
    } while (!m_last.compare_exchange_weak(last, key));
    return key;
}

namespace LmAiMessages {

QString behaviourType(const QString& keyName)
{
    if (keyName == QLatin1String("raisehand"))
        return QStringLiteral("raisehand");
    if (keyName == QLatin1String("headturn") || keyName == QLatin1String("backbody"))
        return QStringLiteral("headEar");
    if (keyName == QLatin1String("standup"))
        return QStringLiteral("standup");
    if (keyName == QLatin1String("banddown"))
        return QStringLiteral("banddown");
    return QString();
}

QByteArray logExcerpt(const QByteArray& body)
{
    const int shown = 64;
    QByteArray text = body.left(shown).toPercentEncoding(" {}:,\"=/+");
    if (body.size() > shown)
        text += "...";
    return text + " (" + QByteArray::number(body.size()) + " bytes)";
}

bool decodeCallback(const QByteArray& body, LmAiBatch* batch, LmAiRecordKeys& keys, const ReportLimits& limits)
{
    const QByteArray bytes = QByteArray::fromBase64(body);
    lm_infosender::KeyBehaviors message;
    if (!message.ParseFromArray(bytes.constData(), bytes.size()))
        return false;

    LmAiBatch result;
    const QString kind = QString::fromStdString(message.type_());
    if (kind == QLatin1String("snap"))
        result.kind = LmAiBatch::Snap;
    else if (kind == QLatin1String("attend"))
        result.kind = LmAiBatch::Attend;

    for (const lm_infosender::PeopInfo& person : message.people_()) {
        QString type;
        switch (result.kind) {
        case LmAiBatch::Snap: type = QStringLiteral("snap"); break;
        case LmAiBatch::Attend: type = QStringLiteral("attend"); break;
        case LmAiBatch::Behaviour: type = behaviourType(QString::fromStdString(person.keyname_())); break;
        }
        if (type.isEmpty())
            continue;
        if (result.records.size() >= limits.maxRecords) {
            qCWarning(lmBehaviorLog) << "a report of the box holds more than" << limits.maxRecords
                                     << "persons; the rest are left out";
            break;
        }
        AiImageInfo info;
        info.type = type;
        info.userId = QString::fromStdString(person.uuid_());
        if (info.userId == QLatin1String("Unknown"))
            info.userId = QUuid::createUuid().toString(QUuid::Id128);
        if (person.has_image_()) {
            const std::string& data = person.image_().data_();
            if (!data.empty()) {
                QString why;
                info.image = LmPictureReader::read(QByteArray(data.data(), int(data.size())), &why,
                                                   QSize(limits.pictureSide, limits.pictureSide));
                if (info.image.isNull())
                    qCWarning(lmBehaviorLog) << "a picture of the box's report is not shown:" << why;
            }
        }
        result.records.insert(keys.next(), info);
    }
    *batch = result;
    return true;
}

} // namespace LmAiMessages
