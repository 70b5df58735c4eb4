#include "LmResourceListWidget.h"

#include "LmFileDownLoadControl.h"
#include "LmMainController.h"
#include "LmPluginKit.h"
#include "LmQuestionBankLog.h"
#include "LmQuestionBankResources.h"
#include "LmBus.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <QTimer>

namespace {
const QStringList kPictureTypes = {"png", "jpg", "jpeg", "bmp", "svg"};
const QStringList kMediaTypes = {"mp4", "mp3"};
constexpr int kRowHeight = 66;

QJsonObject toJson(const SelectedResource& r)
{
    return QJsonObject{{"path", r.path}, {"type", r.type}, {"name", r.name}, {"state", r.state}, {"dVal", r.dVal}};
}

QPixmap svgPixmap(const QString& file, const QSize& size, qreal ratio)
{
    QPixmap pixmap(size * ratio);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(file);
    QPainter p(&pixmap);
    renderer.render(&p);
    p.end();
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

// Rows are laid out for a list 1000 pixels wide; in a narrower one the
// state, progress and delete columns move left with the right edge, and
// the name gives up the room.
constexpr int kLayoutWidth = 1000;

int columnShift(const QRect& row)
{
    return qMin(0, row.width() - kLayoutWidth);
}

QRect deleteRect(const QRect& row)
{
    return QRect(row.x() + 970 + columnShift(row), row.y() + 21, 22, 21);
}

QRect retryRect(const QRect& row)
{
    return QRect(row.x() + 789 + columnShift(row), row.y() + 21, 150, 20);
}
} // namespace

// ---- model

LmSelectedListModel::LmSelectedListModel(QObject* parent) : QAbstractListModel(parent) {}

int LmSelectedListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows.size();
}

QVariant LmSelectedListModel::data(const QModelIndex& index, int) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_rows.size())
        return QVariant();
    return toJson(m_rows.at(index.row()));
}

void LmSelectedListModel::prependRecord(const SelectedResource& resource)
{
    emit sigAllFileSuccess(false);
    beginResetModel();
    m_rows.prepend(resource);
    endResetModel();
}

void LmSelectedListModel::removeRecord(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    beginResetModel();
    m_rows.remove(row);
    endResetModel();
}

void LmSelectedListModel::updateRecord(const QJsonObject& json)
{
    const QString name = json.value(QStringLiteral("name")).toString();
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i).name != name)
            continue;
        m_rows[i].state = json.value(QStringLiteral("state")).toString();
        m_rows[i].dVal = json.value(QStringLiteral("dVal")).toDouble();
        emit dataChanged(index(i), index(i));
        return;
    }
}

void LmSelectedListModel::checkAllFinished()
{
    if (m_rows.isEmpty()) {
        emit sigAllFileSuccess(false);
        return;
    }
    for (const SelectedResource& r : qAsConst(m_rows)) {
        if (r.state != QLatin1String("finish"))
            return;
    }
    emit sigAllFileSuccess(true);
}

bool LmSelectedListModel::isNewName(const QString& name) const
{
    for (const SelectedResource& r : m_rows) {
        if (r.name == name)
            return false;
    }
    return true;
}

void LmSelectedListModel::insertAll()
{
    const QString folder = LmMainController::getInstance()->getTempDirPath();
    QStringList docNames, docFiles, pictures, mediaNames, mediaFiles;
    for (const SelectedResource& r : qAsConst(m_rows)) {
        const QString local = folder + QLatin1Char('/') + r.name;
        if (!QFileInfo::exists(local)) {
            qCWarning(lmQuestionBankLog) << "LmSelectedListModel: not downloaded, nothing inserted:" << local;
            return;
        }
        if (kMediaTypes.contains(r.type)) {
            mediaNames << r.name;
            mediaFiles << r.path;
        } else if (kPictureTypes.contains(r.type)) {
            pictures << local;
        } else {
            docNames << r.name;
            docFiles << local;
        }
    }
    ctkPluginContext* context = LmMainController::getInstance()->getContext();
    auto properties = [](const QStringList& names, const QStringList& files, const QString& title) {
        ctkDictionary p;
        p.insert(QLatin1String(LmBus::Key::Names), names);
        p.insert(QLatin1String(LmBus::Key::Files), files);
        p.insert(QLatin1String(LmBus::Key::Author), QLatin1String(LmBus::Author::QuestionBank));
        if (!title.isEmpty())
            p.insert(QLatin1String(LmBus::Key::Title), title);
        return p;
    };
    if (!docFiles.isEmpty() && !lmPostEvent(context, LmBus::Topic::DocumentAddDoc, properties(docNames, docFiles, {})))
        qCWarning(lmQuestionBankLog) << "LmSelectedListModel: documents not handed over:" << docFiles;
    if (!pictures.isEmpty()
        && !lmPostEvent(context, LmBus::Topic::MaterialAddImages,
                        properties(QStringList(), pictures, QLatin1String(LmBus::Title::AddImage))))
        qCWarning(lmQuestionBankLog) << "LmSelectedListModel: pictures not handed over:" << pictures;
    if (!mediaFiles.isEmpty()
        && !lmPostEvent(context, LmBus::Topic::DocumentAddWebMedia, properties(mediaNames, mediaFiles, {})))
        qCWarning(lmQuestionBankLog) << "LmSelectedListModel: media not handed over:" << mediaFiles;
    emit closeResourceWidget();
}

// ---- row painter

LmSelectedListDelegate::LmSelectedListDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QString LmSelectedListDelegate::iconKind(const QString& type)
{
    if (kPictureTypes.contains(type))
        return QStringLiteral("pic");
    if (type == QLatin1String("xlsx") || type == QLatin1String("xls"))
        return QStringLiteral("excel");
    static const QStringList own = {"mp3", "mp4", "doc", "docx", "pdf", "pptx", "ppt"};
    if (own.contains(type))
        return type;
    return QStringLiteral("unknow");
}

void LmSelectedListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    const QJsonObject row = index.data().toJsonObject();
    if (row.isEmpty())
        return;
    const QRect r = option.rect;
    const int shift = columnShift(r);
    const int x = r.x();
    const int cx = x + shift; // the columns right of the name
    const int y = r.y();
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    QPainterPath back;
    back.addRoundedRect(QRectF(r), 5, 5);
    painter->fillPath(back, QColor("#FFFFFF"));

    const QString type = row.value(QStringLiteral("type")).toString();
    const QString icon = QStringLiteral(":/LmQuestionBank/res/icon/icon_%1.svg").arg(iconKind(type));
    painter->drawPixmap(QRect(x + 30, y + 10, 38, 43), svgPixmap(icon, QSize(38, 43), ratio));

    QFont font = painter->font();
    font.setPixelSize(18);
    painter->setFont(font);
    painter->setPen(QColor("#333333"));
    const QString name = QFontMetrics(font).elidedText(row.value(QStringLiteral("name")).toString(),
                                                       Qt::ElideRight, qMax(0, 490 + shift));
    painter->drawText(QRect(x + 84, y + 20, qMax(0, 500 + shift), 25), Qt::AlignLeft | Qt::AlignVCenter, name);

    font.setPixelSize(14);
    painter->setFont(font);
    const QString state = row.value(QStringLiteral("state")).toString();
    const double value = row.value(QStringLiteral("dVal")).toDouble();
    if (state == QLatin1String("wait") || state == QLatin1String("finish")) {
        painter->setPen(QColor("#DE6F6F"));
        painter->drawText(QRect(cx + 584, y + 21, 355, 20), Qt::AlignRight | Qt::AlignVCenter,
                          state == QLatin1String("wait") ? tr("wait") : tr("finish"));
    } else if (state == QLatin1String("download")) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor("#D0D4DC"));
        painter->drawRoundedRect(QRect(cx + 584, y + 30, 300, 10), 4, 4);
        painter->setBrush(QColor("#DE6F6F"));
        if (value < 0) {
            // The size is not known: a short bar without a percent.
            painter->drawRoundedRect(QRect(cx + 584, y + 30, 60, 10), 5, 5);
        } else {
            painter->drawRoundedRect(QRect(cx + 584, y + 30, int(qMin(value, 100.0) / 100 * 300), 10), 5, 5);
            painter->setPen(QColor("#333333"));
            painter->drawText(QRect(cx + 889, y + 25, 50, 20), Qt::AlignCenter,
                              QStringLiteral("%1%").arg(QString::number(value, 'f', 0)));
        }
    } else {
        painter->setPen(QColor("#DE6F6F"));
        painter->drawText(QRect(cx + 789, y + 21, 150, 20), Qt::AlignRight | Qt::AlignVCenter, tr("reset"));
    }
    painter->drawPixmap(QRect(cx + 970, y + 21, 22, 22),
                        svgPixmap(QStringLiteral(":/LmQuestionBank/res/icon/icon_delete.svg"), QSize(22, 22), ratio));
    painter->restore();
}

QSize LmSelectedListDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* view = qobject_cast<QListView*>(parent());
    const int width = view ? view->viewport()->width() - 2 * view->spacing() : 980;
    return QSize(width, kRowHeight);
}

bool LmSelectedListDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                         const QModelIndex& index)
{
    QStyledItemDelegate::editorEvent(event, model, option, index);
    const QJsonObject row = index.data().toJsonObject();
    if (!index.isValid() || row.isEmpty() || !qobject_cast<QListView*>(parent()))
        return false;
    if (event->type() == QEvent::MouseButtonPress) {
        const QPoint at = static_cast<QMouseEvent*>(event)->pos();
        if (deleteRect(option.rect).contains(at))
            emit btnClicked(index.row(), row);
        else if (retryRect(option.rect).contains(at) && row.value(QStringLiteral("state")).toString() == "error")
            emit sigResetDownload(index.row(), row);
    }
    return true;
}

// ---- list

LmResourceListWidget::LmResourceListWidget(QWidget* parent) : QWidget(parent)
{
    lmQuestionBankInitResources();
    setObjectName(QStringLiteral("LmResourceListWidget"));
    resize(400, 300);
    setStyleSheet(QStringLiteral("#backWidget{\nbackground: #FFFFFF;\nborder: none;\n}\n#listView{\nbackground: "
                                 "#FFFFFF;\nborder: none;\n}"));
    auto* outer = new QHBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* back = new QWidget(this);
    back->setObjectName(QStringLiteral("backWidget"));
    outer->addWidget(back);
    auto* inner = new QHBoxLayout(back);
    inner->setSpacing(0);
    inner->setContentsMargins(0, 0, 0, 0);
    m_list = new QListView(back);
    m_list->setObjectName(QStringLiteral("listView"));
    inner->addWidget(m_list);
    m_model = new LmSelectedListModel(m_list);
    m_delegate = new LmSelectedListDelegate(m_list);
    m_list->setModel(m_model);
    m_list->setItemDelegate(m_delegate);
    m_list->setMouseTracking(true);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setSpacing(0);
    m_queue = new LmFileDownLoadControl(1, this);

    connect(m_queue, &LmFileDownLoadControl::sigFinished, this, &LmResourceListWidget::finishedSlot);
    connect(m_queue, &LmFileDownLoadControl::sigProgressChange, this, &LmResourceListWidget::progressChangeSlot);
    connect(m_queue, &LmFileDownLoadControl::sigError, this, &LmResourceListWidget::errorSlot);
    connect(m_delegate, &LmSelectedListDelegate::btnClicked, this, &LmResourceListWidget::deleteItemByIndex);
    connect(m_delegate, &LmSelectedListDelegate::sigResetDownload, this, &LmResourceListWidget::slotResetDownLoad);
    connect(m_model, &LmSelectedListModel::closeResourceWidget, this, &LmResourceListWidget::closeResourceWidget);
    connect(m_model, &LmSelectedListModel::sigAllFileSuccess, this, &LmResourceListWidget::sigAllFileSuccess);
}

LmResourceListWidget::~LmResourceListWidget()
{
    m_queue->stopAll();
}

bool LmResourceListWidget::isNewResource(const QString& name) const
{
    return m_model->isNewName(LmFileDownLoadThread::bareFileName(QFileInfo(name).fileName()));
}

bool LmResourceListWidget::addResource(SelectedResource resource)
{
    // Only the file part of the page's name, and one row per name.
    resource.name = LmFileDownLoadThread::bareFileName(QFileInfo(resource.name).fileName());
    if (resource.name.isEmpty() || !m_model->isNewName(resource.name)) {
        qCWarning(lmQuestionBankLog) << "LmResourceListWidget: no row for" << resource.name;
        return false;
    }
    resource.state = QStringLiteral("wait");
    resource.dVal = 0;
    m_queue->addTask(QJsonObject{{"name", resource.name}, {"url", resource.path}});
    m_model->prependRecord(resource);
    return true;
}

void LmResourceListWidget::insertResources()
{
    m_model->insertAll();
}

void LmResourceListWidget::deleteItemByIndex(int index, QJsonObject data)
{
    m_model->removeRecord(index);
    m_queue->removeTask(data.value(QStringLiteral("name")).toString());
    m_model->checkAllFinished();
    emit deleteInfo();
    update();
}

void LmResourceListWidget::slotResetDownLoad(int, QJsonObject data)
{
    m_queue->addTask(
        QJsonObject{{"name", data.value(QStringLiteral("name")).toString()}, {"url", data.value("path").toString()}});
}

void LmResourceListWidget::finishedSlot(QString sTaskId)
{
    m_model->updateRecord(QJsonObject{{"name", sTaskId}, {"state", "finish"}, {"dVal", 100.0}});
    m_model->checkAllFinished();
}

void LmResourceListWidget::progressChangeSlot(QString sTaskId, qlonglong bytesReceived, qlonglong bytesTotal)
{
    const double value = bytesTotal > 0 ? double(bytesReceived) / bytesTotal * 100 : -1;
    m_model->updateRecord(QJsonObject{{"name", sTaskId}, {"state", "download"}, {"dVal", value}});
}

void LmResourceListWidget::errorSlot(QString sTaskId)
{
    m_model->updateRecord(QJsonObject{{"name", sTaskId}, {"state", "error"}, {"dVal", 0.0}});
    m_model->checkAllFinished();
}
