#ifndef LMDOCUMENTWIDGET_H
#define LMDOCUMENTWIDGET_H

#include "LmDialogHelper.h"

#include <QPixmap>
#include <QSize>
#include <QWidget>

class LmBroadBrushObject;
class LmDocumentCallback;
class QCefWidget;
class QLabel;
class QPushButton;
class TwFramelessHelper;

// The translucent page-turn control at an edge of the slide viewer: up
// (the previous page) and down (the next page).
class PageCtrlWidget : public QWidget
{
    Q_OBJECT
public:
    explicit PageCtrlWidget(QWidget* parent = nullptr);

    QPushButton* upButton() const { return m_up; }
    QPushButton* downButton() const { return m_down; }

signals:
    void pageUp();
    void pageDown();

private:
    QPushButton* m_up = nullptr;
    QPushButton* m_down = nullptr;
};

// The window that shows a document or slide show as the cloud renders it:
// the file name on top, the page in the middle with an ink layer over the
// slide, and a bar with pen, eraser, snapshot, previous/next with the page
// counter, minimise and close. Pages turn by page scripts; the page reports
// its counters back through the bridge "lm", and the ink layer follows the
// page shown.
class LmDocumentWidget : public QWidget
{
    Q_OBJECT
public:
    enum Kind { KindSlides = 0, KindWord = 1, KindSheet = 2, KindPdf = 3 };
    static constexpr int kPenWidth = 2;
    static constexpr int kEraserWidth = 75;
    static constexpr int kLogSnapshot = 102003;

    explicit LmDocumentWidget(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::Window);
    ~LmDocumentWidget() override;

    void setMinimizeVisible(bool visible);
    void setUuid(const QString& uuid);
    void openDocument(const QString& url, const QString& name);
    void setFullScreen(bool fullScreen);
    void closeWebView();

    int kind() const { return m_kind; }
    int pageCount() const { return m_pageCount; }
    int currentPage() const { return m_currentPage; }
    QSize slideSize() const { return m_slideSize; }
    bool isFullScreenMode() const { return m_fullScreen; }
    QCefWidget* browser() const { return m_browser; }
    LmBroadBrushObject* layer() const { return m_layer; }
    LmDocumentCallback* callback() const { return m_callback; }
    PageCtrlWidget* leftControl() const { return m_left; }
    PageCtrlWidget* rightControl() const { return m_right; }
    // The snapshot the save button emits: the page with the ink over it.
    QPixmap snapshot() const;
    // The kind of a document name, by a substring of its lower-case suffix
    // ("doc", then "ppt", "pdf", "xls"); fallback for none of them.
    static int kindOfName(const QString& name, int fallback);

signals:
    void clickedMin();
    void sigClose();
    void sgnlSave(QPixmap pix);

public slots:
    void on_preBtn_clicked();
    void on_nextBtn_clicked();
    void on_closeBtn_clicked();
    void on_minBtn_clicked();
    void on_saveBtn_clicked();
    void on_penBtn_clicked(bool checked);
    void on_eraseBtn_clicked(bool checked);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void setupForm();
    void onCounts(const QString& type, const QString& count, const QString& curryPage);
    void fitLayer(bool sizeReport, const QString& count, const QString& curryPage);
    void updatePageLabel();
    void setSlideControlsVisible(bool visible);
    void setDrawingEnabled(bool enabled);
    void placeSideControls();

    QWidget* m_bak = nullptr;
    QWidget* m_title = nullptr;
    QWidget* m_content = nullptr;
    QWidget* m_bottom = nullptr;
    QLabel* m_fileName = nullptr;
    QLabel* m_pageLabel = nullptr;
    QPushButton* m_penBtn = nullptr;
    QPushButton* m_eraseBtn = nullptr;
    QPushButton* m_saveBtn = nullptr;
    QPushButton* m_preBtn = nullptr;
    QPushButton* m_nextBtn = nullptr;
    QPushButton* m_minBtn = nullptr;
    QPushButton* m_closeBtn = nullptr;

    QCefWidget* m_browser = nullptr;
    LmDocumentCallback* m_callback = nullptr;
    LmBroadBrushObject* m_layer = nullptr;
    TwFramelessHelper* m_frameless = nullptr;
    PageCtrlWidget* m_left = nullptr;
    PageCtrlWidget* m_right = nullptr;

    int m_kind = KindSlides;
    int m_pageCount = 1;
    int m_currentPage = 1;
    QSize m_slideSize = QSize(-1, -1);
    bool m_fullScreen = false;
    // The layer's first page is a placeholder until the slide tells its size.
    bool m_placeholderRemoved = false;
};

// The viewer as the document plug-in opens it: dims the window under it while
// it is shown (showDialog / closeDialog). A viewer folded away (hidden)
// takes its dimming with it, so that the board and the tags stay usable,
// and dims again when it comes back.
class LmPPTWidget : public LmDocumentWidget, public LmDialogHelper
{
    Q_OBJECT
public:
    explicit LmPPTWidget(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::Dialog);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool m_dimAgain = false;
};

#endif // LMDOCUMENTWIDGET_H
