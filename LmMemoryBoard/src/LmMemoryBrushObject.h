#ifndef LMMEMORYBRUSHOBJECT_H
#define LMMEMORYBRUSHOBJECT_H

#include <QColor>
#include <QHash>
#include <QObject>
#include <QPointer>

class LmGraphicsView;
class LmGraphicsScene;
class LmPenCore;
class LmMExportLmba;
class LmVideoRecord;

// The memory board's drawing surface: a board view of its own (apart from
// the lesson's), its pages, one pen core per page, the document writer and
// the recorder. One surface per process (instance); tests may make more.
//
// Every page of the view has its pen core: pages the view adds by itself get
// one when the view announces them, and the cores of pages that left the
// view are dropped from the table and never called again.
//
// While the view is shown, every finished stroke and every page change
// writes a journal frame of the page's strokes into the recorder.
class LmMemoryBrushObject : public QObject
{
    Q_OBJECT
public:
    explicit LmMemoryBrushObject(QObject* parent = nullptr);
    ~LmMemoryBrushObject() override;

    static LmMemoryBrushObject* instance();

    LmGraphicsView* view() const;
    LmMExportLmba* exporter() const;
    LmVideoRecord* videoRecord() const;
    LmPenCore* currentCore() const;
    // The core of a page, null for a page without one.
    LmPenCore* coreOf(LmGraphicsScene* page) const;
    int coreCount() const;

    void addPage();
    void switchToPage(LmGraphicsScene* page);
    void setPen(const QColor& color, int width);
    void setMarker(const QColor& color, int width);
    void setBrush(const QString& file, int width);
    void setStamp(const QString& file, int width);
    void setEraser(int width);
    void setSplitScreenLine(bool on, const QColor& color);
    void setBackColor(const QColor& color);
    void setViewGeometry(int x, int y, int width, int height);
    void showView();
    void hideView();

    static QColor pageColor() { return QColor(QStringLiteral("#252525")); }

protected:
    bool eventFilter(QObject* obj, QEvent* event) override;

private:
    LmPenCore* makeCore(LmGraphicsScene* page, const QColor& color);
    void onPageAdded(int index);
    void onPagesRemoved();
    void onActivePageChanged(LmGraphicsScene* page);
    void journalPage(LmGraphicsScene* page);
    void flushJournal();

    LmGraphicsView* m_view = nullptr;
    QPointer<LmPenCore> m_current;
    LmMExportLmba* m_exporter = nullptr;
    LmVideoRecord* m_recorder = nullptr;
    QHash<LmGraphicsScene*, QPair<QPointer<LmGraphicsScene>, QPointer<LmPenCore>>> m_cores;
    // Pages switched to whose journal frame is still to be written.
    QList<QPointer<LmGraphicsScene>> m_pendingJournal;
    bool m_building = false;
};

#endif // LMMEMORYBRUSHOBJECT_H
