#ifndef LMDOCUMENTITEM_H
#define LMDOCUMENTITEM_H

#include "LmGraphicsItem.h"
#include "LmItem.h"
#include "LmResizableGraphicsItem.h"
#include "LmItemKinds.h"

#include <QGraphicsObject>
#include <QPixmap>
#include <QPointer>
#include <QRectF>

class QSvgRenderer;

// The small web button in the lower right corner of a web-page card.
// Clicking it (a press and release without a move in between) emits clicked().
class WebGraphicsObject : public QGraphicsObject
{
    Q_OBJECT
public:
    explicit WebGraphicsObject(QGraphicsItem* parent = nullptr);
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

signals:
    void clicked();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    QSvgRenderer* m_renderer = nullptr;
    bool m_moved = false;
};

// A card on a board page standing for a local document, a slide show, a web
// page or a web medium. Documents and media show an icon with the name below
// it; a web page shows its snapshot with a web button. The card's file lies
// in the document's resource folder; the page XML keeps only its file name.
// Element "DocumentItem": the common attributes and children, then "width",
// "height", "center", "name", "type", "path" and "url".
class LmDocumentItem : public QObject,
                       public QGraphicsItem,
                       public LmItem,
                       public LmGraphicsItem,
                       public LmResizableGraphicsItem
{
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem LmItem LmGraphicsItem LmResizableGraphicsItem)
public:
    enum { Type = LmItemKind::DocumentCard };
    enum Kind {
        KindUnknown = 0,
        KindPdf = 1,
        KindSlides = 2,
        KindWord = 3,
        KindSheet = 4,
        KindText = 5,
        KindWebPage = 6,
        KindWebMedia = 7
    };
    static constexpr int kDocumentFlags = 0x1080;
    static constexpr int kWebPageFlags = 0x1480;
    static constexpr qreal kCardWidth = 84;
    static constexpr qreal kIconWidth = 66;
    static constexpr qreal kIconHeight = 74;
    static constexpr int kSnapshotMaxWidth = 680;
    static constexpr int kSnapshotMaxHeight = 460;

    explicit LmDocumentItem(QGraphicsItem* parent = nullptr);
    ~LmDocumentItem() override;

    // The document kind of a file suffix: the whole suffix, case as written
    // ("pptx" is a slide show, "PPTX" and "p" are not).
    static int kindOfSuffix(const QString& suffix);
    // The icon of a kind; for web media the icon depends on the name.
    static QString iconOf(int kind, const QString& name = QString());

    void setDocumentFile(const QString& path, bool fromImport);
    void setWebPage(const QString& url, const QString& path, bool fromImport);
    void setWebMedia(const QString& url, const QString& name);
    void setResourcePath(const QString& path);

    int kind() const { return m_kind; }
    QString name() const { return m_name; }
    QString path() const { return m_path; }
    QString url() const { return m_url; }
    void setUrl(const QString& url) { m_url = url; }
    QString resourceName() const { return m_resourceName; }
    QPixmap snapshot() const { return m_snapshot; }
    QString iconFile() const { return m_iconFile; }
    QRectF nameRect() const { return m_nameRect; }
    QRectF iconRect() const { return m_iconRect; }
    WebGraphicsObject* webButton() const { return m_webButton; }
    // The file the system opens for this card, or empty when there is none:
    // the card's file name inside the open document's resource folder, for
    // PDF, word-processor, spreadsheet and text cards only.
    QString systemOpenFile() const;

    // QGraphicsItem
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    int type() const override;

    // LmItem
    LmItem* deepCopy() const override;
    void copyItemParameters(LmItem* target) const override;
    void exportItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir) override;
    void importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir) override;
    QString exportName() const override;
    LmCoreGraphicsScene* scene() const override;
    QStringList getResourceList() const override;

    // LmGraphicsItem
    QString animationTypeName() const override;

    // LmResizableGraphicsItem
    void resize(double width, double height) override;
    QSizeF size() const override;

signals:
    void showPPTRender(QString url, QString name, QString path, QString uuid);
    void showWebPage(QString url);
    void showWebMedia(QString url);
    void removePPT(QString uuid);

protected:
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    void loadIcon(const QString& file);
    void layoutCard();
    void placeWebButton();
    void copyIntoResources(const QString& path);
    QString uuidText() const;

    int m_kind = KindUnknown;
    QString m_name;
    QString m_path;
    QString m_url;
    QPixmap m_snapshot;
    QString m_iconFile;
    QSvgRenderer* m_renderer = nullptr;
    WebGraphicsObject* m_webButton = nullptr;
    QString m_resourceName;
    QRectF m_nameRect;
    QRectF m_iconRect;
    QRectF m_cardRect;
};

#endif // LMDOCUMENTITEM_H
