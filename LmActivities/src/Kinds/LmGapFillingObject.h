#ifndef LMGAPFILLINGOBJECT_H
#define LMGAPFILLINGOBJECT_H

#include "LmActivitieBaseItem.h"
#include "LmActivitiesBaseObject.h"

#include <QMap>
#include <QPointer>
#include <QTextObjectInterface>

class QPropertyAnimation;
class QSequentialAnimationGroup;
class QTextCursor;
class LmDelegateButton;

// One entry of a gap-filling text: a text run, a gap (with the word that
// belongs in it), a line break, or a distracter card outside the text.
struct LmGapFillingRecord
{
    QString Id;
    QString Name;
    QString ContainerId;
    bool IsContainer = false;
    bool IsDistracter = false;
    bool IsEnter = false;
    bool operator==(const LmGapFillingRecord& o) const
    {
        return Id == o.Id && Name == o.Name && ContainerId == o.ContainerId && IsContainer == o.IsContainer
            && IsDistracter == o.IsDistracter && IsEnter == o.IsEnter;
    }
};

// The gaps inside the text: an underline the size of a card, a red frame
// while a card is over it and a prompt once it is pressed.
class LmLineTextAtrr : public QObject, public QTextObjectInterface
{
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    enum { ObjectType = QTextFormat::UserObject + 1, KeyProperty = QTextFormat::UserProperty + 1 };
    explicit LmLineTextAtrr(QObject* parent = nullptr);

    QSizeF intrinsicSize(QTextDocument* doc, int position, const QTextFormat& format) override;
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* doc, int position,
                    const QTextFormat& format) override;

    void insertGap(QTextCursor& cursor, const QString& key);
    void clear();
    QStringList gapKeys() const;
    QMap<QString, QRectF> drawnRects() const;
    // The inner rectangle of every gap as the document lays it out now, in
    // the text item's coordinates.
    QMap<QString, QRectF> gapRects(QTextDocument* doc) const;
    void setHighlighted(const QString& key, bool on);
    void setHint(const QString& key, bool on);
    bool isHighlighted(const QString& key) const;
    bool isHinted(const QString& key) const;
    bool hasHighlight() const;
    QString highlightedKey() const;
    void clearStates();
    void setGapSize(const QSizeF& size);
    QSizeF gapSize() const;

private:
    QSizeF m_size = QSizeF(200, 40);
    QMap<QString, QRectF> m_drawn;
    QMap<QString, bool> m_highlighted;
    QMap<QString, bool> m_hint;
    QStringList m_keys;
};

// The text with its gaps.
class LmGapFillingContainerItem : public LmActivitieBasePixmapItem
{
    Q_OBJECT
public:
    enum { Type = 65631 };
    explicit LmGapFillingContainerItem(QGraphicsItem* parent = nullptr);

    void setRecords(const QList<LmGapFillingRecord>& records);
    QList<LmGapFillingRecord> records() const;
    int gapCount() const;
    LmLineTextAtrr* gapDrawer() const;
    // The gap under a card: the one its scene rectangle overlaps highest (of
    // equal heights the later key), highlighted; false when none. The drop
    // point is where the card's top-left corner goes to sit in the gap.
    bool findGap(const QRectF& cardSceneRect, QPointF& dropPoint, QString& gapKey, int& gapIndex);
    // Where a card of that size sits in a gap (scene rectangles): on the
    // gap's underline, in its middle (from its left edge where the card is
    // wider), so that it stands in the line of text, in its blank.
    static QPointF seat(const QRectF& gap, const QSizeF& card);
    // Scene rectangles of the gaps where the container is now.
    QMap<QString, QRectF> gapSceneRects() const;
    QRectF highlightedGapRect() const;
    void clearGapState(const QString& key);
    void clearHighlights();
    QRectF textRect() const;

    QPainterPath shape() const override;
    int type() const override;
    void setRunning(bool running) override;
    void itemPressed(QGraphicsSceneMouseEvent* event) override;
    void exportItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir) override;
    void importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir) override;
    QString exportName() const override;
    QString animationTypeName() const override;

private:
    QList<LmGapFillingRecord> m_records;
    int m_gapCount = 0;
    LmLineTextAtrr* m_gaps = nullptr;
};

// An answer card of a gap-filling activity.
class LmGapFillingMaterialItem : public LmActivitieBasePixmapItem
{
    Q_OBJECT
public:
    enum { Type = 65632 };
    explicit LmGapFillingMaterialItem(QGraphicsItem* parent = nullptr);

    QString containerId() const;
    void setContainerId(const QString& id);
    bool isDistracter() const;
    void setDistracter(bool distracter);
    void setContainer(LmGapFillingContainerItem* container);
    LmGapFillingContainerItem* container() const;
    bool isPlaced() const;
    bool isCorrect() const;
    int gapIndex() const;
    LmGapFillingMaterialItem* occupant() const;
    LmDelegateButton* resultIcon() const;
    QPropertyAnimation* resultAnimation() const;
    QPropertyAnimation* moveAnimation() const;
    QPropertyAnimation* returnAnimation() const;

    // Shows the judgement; answers the pop of the mark when it waits to be
    // played in a sequence (null when shown at once).
    QPropertyAnimation* showResult();
    void resetResult(bool clearState);
    void setAllRight(bool on);
    void setAllWrong(bool on);
    void sendHome();

    int type() const override;
    void setRunning(bool running) override;
    void itemPressed(QGraphicsSceneMouseEvent* event) override;
    void itemMoved(QGraphicsSceneMouseEvent* event) override;
    void itemReleased(QGraphicsSceneMouseEvent* event) override;
    void exportItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir) override;
    void importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir) override;
    QString exportName() const override;
    QString animationTypeName() const override;

signals:
    void sigEnterChanged();

private:
    QString m_containerId;
    bool m_distracter = false;
    QPointer<LmGapFillingContainerItem> m_container;
    QPointer<LmGapFillingMaterialItem> m_occupant;
    bool m_correct = false;
    bool m_placed = false;
    int m_gapIndex = -1;
    QPropertyAnimation* m_move = nullptr;
    QPropertyAnimation* m_return = nullptr;
    LmDelegateButton* m_icon = nullptr;
    bool m_allRight = false;
    bool m_allWrong = false;
    QPointer<QPropertyAnimation> m_result;
};

// The gap-filling activity (kind 1): a text with gaps above a grid of cards.
class LmGapFillingObject : public LmActivitiesBaseObject
{
    Q_OBJECT
public:
    explicit LmGapFillingObject(QObject* parent = nullptr);
    ~LmGapFillingObject() override;

    void layoutItems() override;
    void lockItems() override;
    void addActivity(const QString& id, const QByteArray& xml) override;
    QByteArray configXml() override;
    int activityType() const override;
    QString activityTypeName() const override;
    void resolveActivitySettings(QDomElement* setting, bool keep) override;
    void readConfig(QDomElement* activityConfig, bool apply) override;
    void refreshItems(QDomElement* activityItems) override;
    void changeItemsBackground(const QString& path) override;
    bool ownsItemType(int type) const override;
    void exportItems(QDomDocument* doc, QDomElement* parent, const QString& resourceFolder) override;
    void importItems(QDomDocument* doc, QDomElement* element, const QString& resourceFolder) override;
    void setPlay(bool play) override;

    // The container's size for a text of the given size: a text higher than
    // 400 widens it (at most 1600) at height 400; otherwise current.
    static QSizeF fittedContainerSize(const QSizeF& text, const QSizeF& current);

    QList<LmGapFillingRecord> records() const;
    LmGapFillingContainerItem* container() const;
    QList<LmGapFillingMaterialItem*> cards() const;
    QList<QPointF> homePositions() const;
    LmDelegateButton* judgeButton() const;
    LmDelegateButton* retryButton() const;

public slots:
    void resetClassingActivity() override;
    void onEnterChanged();
    void onShowAnswer();

private:
    void readRecord(const QDomElement& element, bool apply);
    void fitContainer();
    void placeContainer();
    void addToPage(LmActivitieBaseItem* item);
    LmDelegateButton* makeButton(const QString& picture);

    QList<LmGapFillingRecord> m_records;
    QPointer<LmGapFillingContainerItem> m_container;
    QList<LmGapFillingMaterialItem*> m_cards;
    QMap<QString, LmGapFillingMaterialItem*> m_cardsById;
    QList<LmGapFillingMaterialItem*> m_dealt; // the order of the last reset, against the homes
    QList<QPointF> m_homes;
    QPointer<LmDelegateButton> m_judge;
    QPointer<LmDelegateButton> m_retry;
    QPointer<QSequentialAnimationGroup> m_sequence;
    QDomDocument m_resources;
    QDomElement m_materialResource;
    QDomElement m_containerResource;
    int m_gapsRead = 0;
    int m_distractersRead = 0;
    int m_refused = 0;
    const int m_pageWidth = 1920;
    const int m_pageHeight = 1080;
    const int m_columns = 5;
    const double m_bandLeft = -700.0;
    const double m_bandTop = 140.0;
    const double m_bandWidth = 1400.0;
    double m_hGap = 20.0;
    const double m_vGap = 20.0;
};

#endif // LMGAPFILLINGOBJECT_H
