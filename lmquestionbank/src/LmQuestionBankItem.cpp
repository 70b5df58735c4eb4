/*
 * Draws a question as three stacked pictures with a button that folds the answer out and in. The
 * lists of pictures, paths and heights share one order: 0 the question, 1 the resolution, 2 the
 * answer. The pictures come from setQuestionImages() or, after an import, from files that are read
 * when the item joins a scene, is shown or is painted. A click animates the item's height, and the
 * answer's state changes when the animation ends.
 */
#include "LmQuestionBankItem.h"

#include "LmDelegateButton.h"
#include "LmGraphicsItemDelegate.h"
#include "LmItemKinds.h"
#include "LmLessonNames.h"
#include "LmMainController.h"
#include "LmPictureReader.h"
#include "LmQtConvert.h"
#include "LmQuestionBankLog.h"
#include "LmQuestionBankResources.h"

#include <QDir>
#include <QGraphicsScene>
#include <QPainter>
#include <QPointer>
#include <QPropertyAnimation>
#include <QUuid>

namespace {
const char kShowAnswer[] = ":/LmQuestionBank/res/icon/icon_show_answer.svg";
const char kHideAnswer[] = ":/LmQuestionBank/res/icon/icon_hide_answer.svg";
constexpr int kDelegateFlags = 0x14A0;
constexpr int kRightMenu = int(0xFFDFFFFF);

// The XML form of a flag; importItemXml() takes "yes" as true and any other text as false.
QString yesNo(bool on)
{
    return on ? QStringLiteral("yes") : QStringLiteral("no");
}
} // namespace

LmQuestionBankItem::LmQuestionBankItem(QGraphicsItem* parent) : QGraphicsItem(parent)
{
    lmQuestionBankInitResources();
    m_button = new LmDelegateButton(QLatin1String(kShowAnswer), this, this, Qt::TopLeftSection);
    auto* delegate = new LmGraphicsItemDelegate(this, nullptr, kDelegateFlags);
    setDelegate(delegate);
    delegate->setMinSize(350, 350);
    setData(LmDataKind, int(LmKindBoardItem));
    setData(LmDataHasFrame, true);
    setData(LmDataResizable, true);
    setData(LmDataMovable, true);
    setData(LmDataSelectable, true);
    setFlag(ItemIsSelectable, true);
    setFlag(ItemSendsGeometryChanges, true);
    setCommonRightMenuType(kRightMenu);
    setData(LmDataCanLock, false);
    // A fresh id, which also names the picture files in setQuestionImages(). deepCopy() replaces
    // it later.
    setUuid(QUuid::createUuid());
    m_button->setButtonSize(100, 40);
    connect(m_button, &LmDelegateButton::clicked, this, &LmQuestionBankItem::onShowAnswer);
    // Each step of the animation goes through the itemHeight property.
    m_animation = new QPropertyAnimation(this, "itemHeight", this);
    m_animation->setDuration(100);
    m_animation->setEasingCurve(QEasingCurve::InQuad);
    connect(m_animation, &QPropertyAnimation::finished, this, &LmQuestionBankItem::onAnswerAnimationFinished,
            Qt::DirectConnection);
    updateAnswerButton(m_answerClicked);
}

LmQuestionBankItem::~LmQuestionBankItem() = default;

void LmQuestionBankItem::setItemHeight(int height)
{
    if (height == m_height)
        return;
    // The scene has to be told before m_height changes, because boundingRect() depends on it;
    // otherwise its index would keep the old bounds.
    prepareGeometryChange();
    m_height = height;
    if (LmGraphicsItemDelegate* d = delegate())
        d->update();
}

// Centres the button: a width of 1024 puts its left edge at (1024 - 100) / 2 = 462. The 100 is the
// width given to setButtonSize() in the constructor, so the two must change together. The top-left
// corner of the button's bounding rectangle is subtracted because that need not be at 0, 0.
void LmQuestionBankItem::placeButton()
{
    // The button's top-left corner at ((width - 100) / 2, button top).
    m_button->setPos(QPointF((m_width - 100) / 2, m_buttonTop) - m_button->boundingRect().topLeft());
}

int LmQuestionBankItem::answerHeight() const
{
    // What unfolding adds to the height. value() counts a missing height as 0.
    return m_heights.value(1) + m_heights.value(2) + kButtonGap;
}

bool LmQuestionBankItem::setQuestionImages(const QVector<QImage>& pictures)
{
    // Exactly three pictures are needed, and the first must have a width because the factor below
    // divides by it. On refusal the item keeps its former content.
    if (pictures.size() != 3 || pictures.first().width() <= 0) {
        qCWarning(lmQuestionBankLog) << "LmQuestionBankItem: not a question:" << pictures.size() << "pictures";
        return false;
    }
    const QString folder = QDir(QStringLiteral("lmTempPath:")).absolutePath();
    QDir().mkpath(folder);
    // The first picture's width sets the factor for all three. If it is twice kWidth, the factor
    // is 0.5 and a height of 800 becomes 400.
    const float factor = float(kWidth) / pictures.first().width();
    m_pictures.clear();
    m_paths.clear();
    m_heights.clear();
    for (int i = 0; i < pictures.size(); ++i) {
        const QString file = folder + QStringLiteral("/%1_%2.jpg").arg(uuid().toString()).arg(i);
        // A failed save is only logged; the picture is still shown from memory and its path stays
        // in the list.
        if (!pictures.at(i).save(file))
            qCWarning(lmQuestionBankLog) << "LmQuestionBankItem: picture not written" << file;
        const int height = int(pictures.at(i).height() * factor);
        m_pictures << pictures.at(i);
        m_paths << file;
        // The scaled copy serves only to find the height, and the picture is kept at full size.
        // KeepAspectRatio can give less than the height asked for: at factor 0.5 a picture of four
        // times kWidth and height 800 asks for 400 but comes out at 200.
        m_heights << pictures.at(i).scaled(kWidth, height, Qt::KeepAspectRatio, Qt::SmoothTransformation).height();
    }
    // The callback may outlive the item, so it holds a guarded pointer and does nothing once the
    // item is gone.
    QPointer<LmQuestionBankItem> self(this);
    for (const QString& path : qAsConst(m_paths)) {
        LmMainController::getInstance()->insertResource(path, [self](const QString& file, const QString& name) {
            if (self)
                self->replacePicturePath(file, name);
        });
    }
    prepareGeometryChange();
    // New pictures start folded: the question and the band below it, with the answer hidden and
    // both flags false.
    m_height = m_heights.first() + kBand;
    m_buttonTop = m_heights.first() + kButtonGap;
    m_answerShown = false;
    m_answerClicked = false;
    updateAnswerButton(false);
    placeButton();
    return true;
}

void LmQuestionBankItem::loadQuestionImages(bool load)
{
    if (!load || m_paths.isEmpty())
        return;
    const QString folder = LmMainController::getInstance()->getResourceDirPath();
    // Collected apart from m_pictures, so a poorer result does not replace a better one. With 3
    // paths and 2 pictures held, loading 1 keeps the 2, while loading 3 replaces them.
    QVector<QImage> loaded;
    for (const QString& path : qAsConst(m_paths)) {
        const QString file = lmLessonFile(folder, path);
        // Stands as the reason when lmLessonFile() answers no file; otherwise the reader may put
        // its own reason here.
        QString why = QStringLiteral("not a plain name");
        const QImage picture = file.isEmpty() ? QImage() : LmPictureReader::read(file, &why);
        if (picture.isNull()) {
            qCWarning(lmQuestionBankLog) << "LmQuestionBankItem: picture not shown" << path << why;
            continue;
        }
        loaded << picture;
    }
    // Never more pictures than paths, however often this runs.
    if (loaded.size() == m_paths.size() || loaded.size() > m_pictures.size())
        m_pictures = loaded;
    update();
}

void LmQuestionBankItem::replacePicturePath(const QString& file, const QString& name)
{
    // The temporary path is exchanged for the resource name in place, so the order of the three
    // entries is kept.
    for (QString& path : m_paths) {
        if (path == file)
            path = name;
    }
}

void LmQuestionBankItem::updateAnswerButton(bool shown)
{
    m_button->setFileName(QLatin1String(shown ? kHideAnswer : kShowAnswer));
}

QRectF LmQuestionBankItem::boundingRect() const
{
    // Both values may change only after prepareGeometryChange().
    return QRectF(0, 0, m_width, m_height);
}

void LmQuestionBankItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    // A page drawn while it is not shown reads its pictures first (a few
    // times at most while one is missing).
    if (!m_sceneVisible && m_pictures.size() != 3 && m_paintReloads < kReloadTries) {
        // Counted before loading, because loadQuestionImages() asks for another paint; without the
        // limit a missing file would cause reading and painting without end. Showing the page sets
        // the count back to 0.
        ++m_paintReloads;
        loadQuestionImages(true);
    }
    placeButton();
    // With fewer than three pictures nothing is drawn, not even the frame.
    if (m_pictures.size() != 3)
        return;
    const int h0 = m_heights.value(0);
    const int h1 = m_heights.value(1);
    const int h2 = m_heights.value(2);
    painter->save();
    // While the answer folds away the item shrinks under pictures that are
    // still drawn; nothing may land outside the bounds, or it stays on the page.
    painter->setClipRect(boundingRect(), Qt::IntersectClip);
    painter->setPen(QColor(215, 215, 215));
    painter->setBrush(Qt::white);
    // The pen is one unit wide and spreads half a unit to either side, so a rectangle from 0.5 to
    // m_width - 0.5 covers exactly 0 to m_width.
    painter->drawRect(QRectF(0.5, 0.5, m_width - 1, m_height - 1));
    // The image is scaled into its rectangle. The inset of 1 keeps the frame at the left, top and
    // right free.
    painter->drawImage(QRectF(1, 1, m_width - 2, h0), m_pictures.at(0));
    painter->drawLine(QPointF(1, h0), QPointF(1023, h0));
    painter->drawLine(QPointF(1, h0 + kBand), QPointF(1023, h0 + kBand));
    if (m_answerShown) {
        // The answer comes first and the resolution below it, although their indexes run the other
        // way. Unfolded, the two end at h0 + kButtonGap + kBand + h2 + h1, which is the full item
        // height; the h1 - 1 leaves the bottom frame line visible.
        painter->drawImage(QRectF(1, m_buttonTop + kBand, m_width - 2, h2), m_pictures.at(2));
        painter->drawImage(QRectF(1, m_buttonTop + kBand + h2, m_width - 2, h1 - 1), m_pictures.at(1));
    }
    painter->restore();
}

int LmQuestionBankItem::type() const
{
    return Type;
}

void LmQuestionBankItem::onShowAnswer(bool)
{
    // Clicks during the animation are ignored, so a half-finished fold is never reversed.
    if (m_heights.size() != 3 || m_animation->state() == QAbstractAnimation::Running)
        return;
    // This flag and the button's icon change at the click; m_answerShown follows when the
    // animation has finished.
    m_answerClicked = !m_answerClicked;
    updateAnswerButton(m_answerClicked);
    const int collapsed = m_heights.first() + kBand;
    m_animation->setStartValue(m_height);
    // m_answerShown still holds the old state here, so true means the item is about to fold. With
    // heights 400, 300 and 200 it moves between 400 + kBand and 900 + kBand + kButtonGap.
    m_animation->setEndValue(m_answerShown ? collapsed : collapsed + answerHeight());
    m_animation->start();
}

void LmQuestionBankItem::onAnswerAnimationFinished()
{
    const int collapsed = m_heights.value(0) + kBand;
    // The final height is worked out from the old m_answerShown, so the flag may be flipped only
    // after this line.
    setItemHeight(m_answerShown ? collapsed : collapsed + answerHeight());
    m_answerShown = !m_answerShown;
    if (LmGraphicsItemDelegate* d = delegate())
        d->update();
    update(boundingRect());
}

void LmQuestionBankItem::copyItemParameters(LmItem* target) const
{
    // A target of another type, or null, is left untouched.
    auto* copy = dynamic_cast<LmQuestionBankItem*>(target);
    if (!copy)
        return;
    copy->setPos(pos());
    copy->setTransform(transform());
    copy->setSourceUrl(sourceUrl());
    // Writes picture files of the copy's own, named by the copy's id.
    if (m_pictures.size() == 3)
        copy->setQuestionImages(m_pictures);
    // Height and flags are set after the pictures, because setQuestionImages() puts the copy back
    // to its folded state.
    copy->setItemHeight(m_height);
    copy->m_answerClicked = m_answerClicked;
    copy->m_answerShown = m_answerShown;
    if (delegate() && copy->delegate() && !delegate()->getSuperLinkInfo().isEmpty())
        copy->delegate()->setSuperLinkInfo(delegate()->getSuperLinkInfo(), false);
    copy->updateAnswerButton(copy->m_answerClicked);
}

LmItem* LmQuestionBankItem::deepCopy() const
{
    auto* copy = new LmQuestionBankItem;
    copyItemParameters(copy);
    // Set only after the pictures are copied. Until then the copy has its own id, so its files do
    // not overwrite those of the original.
    copy->setUuid(uuid());
    return copy;
}

void LmQuestionBankItem::exportItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    if (!doc || !element)
        return;
    exportBaseXml(doc, element, resDir);
    auto put = [doc, element](const char* tag, const QString& text) {
        LmQtConvert::insertDomString(doc, element, QLatin1String(tag), text);
    };
    put("width", QString::number(m_width));
    put("height", QString::number(m_height));
    put("isShowAnswer", yesNo(m_answerShown));
    put("isClickedAnswer", yesNo(m_answerClicked));
    // Tags and indexes cross over here: answerImg is entry 2 and resolutionImg entry 1.
    // importItemXml() puts them back in the same places. A missing entry is written as an empty
    // text.
    put("questionImg", m_paths.value(0));
    put("answerImg", m_paths.value(2));
    put("resolutionImg", m_paths.value(1));
    put("questionImgHeight", QString::number(m_heights.value(0)));
    put("answerImgHeight", QString::number(m_heights.value(2)));
    put("resolutionImgHeight", QString::number(m_heights.value(1)));
    LmItem::exportItemXml(doc, element, resDir);
}

void LmQuestionBankItem::importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    if (!element)
        return;
    importBaseXml(doc, element);
    auto read = [element](const char* tag) { return LmQtConvert::readDomString(element, QLatin1String(tag)); };
    // Announced before the width and height below are replaced.
    prepareGeometryChange();
    // Stored lengths are bounded before they become whole numbers.
    auto length = [&read](const char* tag) { return int(LmPictureReader::storedLength(read(tag).toDouble())); };
    m_width = length("width");
    // A width of zero or less falls back to the standard width.
    if (m_width <= 0)
        m_width = kWidth;
    m_height = length("height");
    m_answerShown = read("isShowAnswer") == QLatin1String("yes");
    m_answerClicked = read("isClickedAnswer") == QLatin1String("yes");
    // The pictures are files of the lesson's own folder: a name that is no
    // plain name (a path walking out of it) leaves its place empty.
    auto picture = [&read](const char* tag) {
        const QString name = read(tag);
        if (name.isEmpty() || lmIsPlainName(name))
            return name;
        qCWarning(lmQuestionBankLog) << "LmQuestionBankItem: picture name refused (not a plain name):" << name;
        return QString();
    };
    // The list gets three entries even if a name was refused, so each index keeps its meaning.
    m_paths = QStringList{picture("questionImg"), picture("resolutionImg"), picture("answerImg")};
    // The old pictures must go, or loadQuestionImages() could keep them in place of a smaller new
    // set. If the page is not shown now, loading waits until the item joins a scene, is shown or
    // is painted.
    m_pictures.clear();
    if (m_sceneVisible)
        loadQuestionImages(true);
    // The heights come from the file and are not measured again, so the layout stands even before
    // the pictures are loaded.
    m_heights = QList<int>{length("questionImgHeight"), length("resolutionImgHeight"), length("answerImgHeight")};
    m_buttonTop = m_heights.first() + kButtonGap;
    placeButton();
    updateAnswerButton(m_answerShown);
    LmItem::importItemXml(doc, element, resDir);
}

QString LmQuestionBankItem::exportName() const
{
    return QLatin1String(LmItemKind::QuestionBankElement);
}

QStringList LmQuestionBankItem::getResourceList() const
{
    // These can still be temporary paths until insertResource() has answered, and after an import
    // some entries can be empty.
    return m_paths;
}

void LmQuestionBankItem::sceneVisibleChanged(bool visible)
{
    m_sceneVisible = visible;
    if (visible) {
        // Gives paint() its full number of tries again for when the page is next drawn while
        // hidden.
        m_paintReloads = 0;
        loadQuestionImages(true);
    }
}

QVariant LmQuestionBankItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // A null scene means the item was removed, and then nothing is loaded. An imported item gets
    // its pictures here, as it is added to the scene after reading.
    if (change == ItemSceneHasChanged && value.value<QGraphicsScene*>() && m_pictures.size() != 3)
        loadQuestionImages(true);
    QVariant v = value;
    // The delegate may change the value, and the changed one goes on to the base class. For
    // changes such as a new position, the value returned is the one that takes effect.
    if (LmGraphicsItemDelegate* d = delegate())
        v = d->itemChange(change, value);
    return QGraphicsItem::itemChange(change, v);
}
