/*
 * Gives the owner of the board window its controls: embedded mode, full or half size, collapsing
 * and showing again, settings, export and quitting. The getters hand out the window's parts as
 * plain pointers without passing ownership. Clicks, page changes and tool changes are handled by
 * private methods that work on the members at the end of the class.
 */
#ifndef LMMEMORYMAINWIDGET_H
#define LMMEMORYMAINWIDGET_H

#include <QColor>
#include <QPoint>
#include <QPointer>
#include <QWidget>

class QHBoxLayout;
class QScreen;
class LmErasePopup;
class LmMemoryBoardTool;
class LmMemoryBrushObject;
class LmMemoryNavigatorWidget;
class LmMemorySetting;
class LmPenPopup;
class LmToolAction;
class MToast;
class SaveWidget;
class ShareWidget;

// The memory board's window: the surface's view, the navigator's two bars
// and a tool bar (Select, Pen, Erase, Share, Save and, embedded, Setting).
// Full screen or a half-screen window, collapse, the split-screen line of
// the settings, and the page pictures.
class LmMemoryMainWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LmMemoryMainWidget(QWidget* parent = nullptr);
    ~LmMemoryMainWidget() override;

    // Call it before the settings are first opened, since the dialog takes over the mode it finds
    // then.
    void setEmbedded(bool on);
    bool isEmbedded() const { return m_embedded; }
    bool isWindowed() const { return m_windowed; }
    QPoint restorePoint() const { return m_restorePoint; }
    // Where full and half screen are measured: the classroom window the
    // board is embedded in, else the screen.
    QRect hostArea() const;
    // The last scale below 1.0 given to the thumbnail list, and 1.0 until there was one.
    double lastScale() const { return m_lastScale; }
    QHBoxLayout* boardLayout() const { return m_boardLayout; }
    LmMemoryBoardTool* toolBar() const { return m_tool; }
    LmMemoryNavigatorWidget* navigator() const { return m_navigator; }
    LmMemoryBrushObject* surface() const { return m_surface; }
    LmPenPopup* penPopup() const { return m_penPopup; }
    LmErasePopup* erasePopup() const { return m_erasePopup; }
    // Null until the settings are opened for the first time.
    LmMemorySetting* settingDialog() const { return m_setting; }
    // Null until the first export for which a folder was chosen.
    MToast* toast() const { return m_toast; }
    ShareWidget* shareDialog() const { return m_shareDialog; }
    SaveWidget* saveDialog() const { return m_saveDialog; }
    LmToolAction* toolButton(const QString& name) const;
    int penClickCount() const { return m_penClicks; }
    int eraseClickCount() const { return m_eraseClicks; }
    QColor splitLineColor() const;

public slots:
    // Shows the window again, for example after collapse(). The message is not used.
    void processShow(const QString& message = QString());
    void exportImage();
    void restore();
    void fullScreen();
    void collapse();
    void openSettingsFromButton();
    void openSettingsFromMenu();
    void quit();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void initUI();
    void initTools();
    void initPopups();
    void updateLayout();
    bool isSplitScreen() const;
    void applyPenKind();
    void applyTool();
    void penClick();
    void eraseClick();
    void addPage();
    void switchToPage(int index);
    void clearPage();
    void share();
    LmMemorySetting* makeSetting(bool fromButton);
    LmToolAction* makeButton(const QString& name, const char* text, const QString& icon);
    void usage(int code);

    LmMemoryBoardTool* m_tool = nullptr;
    LmMemoryBrushObject* m_surface = nullptr;
    LmMemoryNavigatorWidget* m_navigator = nullptr;
    QScreen* m_screen = nullptr;
    // The pen colour for the surface while the window is built; later the pen panel supplies it.
    QColor m_penColor = QColor(0xFFFFFFFF);
    QWidget* m_back = nullptr;
    QHBoxLayout* m_boardLayout = nullptr;
    LmToolAction* m_select = nullptr;
    LmToolAction* m_pen = nullptr;
    LmToolAction* m_erase = nullptr;
    LmToolAction* m_share = nullptr;
    LmToolAction* m_save = nullptr;
    LmToolAction* m_settingButton = nullptr;
    LmPenPopup* m_penPopup = nullptr;
    LmErasePopup* m_erasePopup = nullptr;
    // Click counters whose parity tells whether the next click on the button opens or hides its
    // panel. They start again when another tool was in use.
    int m_penClicks = 1;
    int m_eraseClicks = 0;
    LmMemorySetting* m_setting = nullptr;
    bool m_dragging = false;
    // Distance from the window's top left corner to the press, measured so that it also works
    // inside a parent window.
    QPoint m_dragOffset;
    // Middle of the host area until the first drag, then the window's top left corner.
    QPoint m_restorePoint;
    bool m_restoreMoved = false;   // the teacher dragged the half-screen window
    // Set by restore() and cleared by fullScreen(); processShow() reads it to leave the top strip
    // free.
    bool m_windowed = false;
    bool m_embedded = false;
    MToast* m_toast = nullptr;
    ShareWidget* m_shareDialog = nullptr;
    SaveWidget* m_saveDialog = nullptr;
    double m_lastScale = 1.0;
};

#endif // LMMEMORYMAINWIDGET_H
