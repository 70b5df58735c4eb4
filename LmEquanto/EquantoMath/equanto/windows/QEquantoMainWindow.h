#ifndef QEQUANTOMAINWINDOW_H
#define QEQUANTOMAINWINDOW_H

#include "EquantoGlobal.h"

#include <QtCore/QPointer>
#include <QtCore/QRectF>
#include <QtCore/QVector>
#include <QtWidgets/QMainWindow>

#include "QEquantoEditWindow.h"

#include <functional>
#include <utility>

class QAction;
class QComboBox;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QSignalMapper;
class QToolButton;
class QMathMLFileViewer;
class QMathMLTextEdit;

// The stand-alone formula editor: formula documents in MDI sub-windows (edit
// windows in editor mode, view windows otherwise), menus and toolbars with
// the style, size and zoom boxes, a status bar, the MathML source pane and
// the file finder. Its slots act on the active sub-window.
class EQUANTO_EXPORT QEquantoMainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit QEquantoMainWindow(bool editorMode = true, QWidget *parent = nullptr);
    ~QEquantoMainWindow() override;

    enum { MaxRecentFiles = 5 };

    bool isEditorMode() const { return editorMode; }
    QMdiArea *mdi() const { return mdiArea; }
    QMathMLTextEdit *mathMLPane() const { return mmlEditor; }
    QMathMLFileViewer *fileViewer() const { return m_fileViewer; }
    QComboBox *zoomCombo() const { return m_zoomCombo; }
    QComboBox *styleCombo() const { return m_styleCombo; }
    QComboBox *sizeCombo() const { return m_sizeCombo; }
    QMenu *windowMenuOf() const { return windowMenu; }
    QVector<QAction *> recentFileActions() const { return recentFileActs; }
    QAction *windowSeparator() const { return separatorAct; }
    QAction *evaluateAction() const { return m_evaluateAct; }
    QMenu *insertMenu() const { return m_insertMenu; }
    QString lastDirectory() const { return lastDir; }
    QLabel *modeStatusLabel() const { return modeLabel; }
    QLabel *nonVisualStatusLabel() const { return nonVisualLabel; }
    QToolButton *presetIndicator() const { return presetButton; }
    int preset() const { return currentPreset; }
    int configurationPage() const { return configPage; }
    QRectF margins() const { return documentMargins; }
    double lineSpacing() const { return documentLineSpacing; }

    // The clock of the MathML pane's throttle, in whole seconds since 1970.
    using Clock = std::function<qint64()>;
    void setClock(Clock clock);
    // The stand-alone editor's first start: with no options kept yet, the
    // MathML pane follows the document as it changes.
    static void followDocumentOnFirstStart();

    QEquantoViewWindow *activeViewWindow() const;
    QEquantoEditWindow *activeEditWindow() const;
    QMdiSubWindow *findMdiChild(const QString &path) const;
    QMdiSubWindow *findSubWindowOf(QEquantoViewWindow *view) const;

    void updateRecentFileActions();
    // Refreshes the recent-file entries of every main window.
    static void refreshAllRecentFileMenus();

signals:
    void hasChildSignal(bool state);
    void hasEditChildSignal(bool state);
    void hasClipboardForChildSignal(bool state);
    void undoAvailableSignal(bool enable);
    void redoAvailableSignal(bool enable);
    void copyAvailableSignal(bool enable);

public slots:
    void updateUI_OnChildScaleChanged();
    void updateUI_OnCloseChild();
    void updateUI_OnClipboardChanged();
    void updateUI_OnChildDocModified(bool visibility);
    void updateUI_OnWidgetUpdate();
    void updateUI_OnOptionsChanged();
    void updateMmlEditor();
    void updateMmlEditor(bool enable);
    void undoAvailableSlot(bool enable);
    void redoAvailableSlot(bool enable);
    void copyAvailableSlot(bool enable);
    void newFile();
    void open();
    void openByFileViewer(QString fileName, QWidget *focusBack);
    void loadByFileViewer(QString fileName, QWidget *focusBack);
    void openFile(QString path);
    void openFileForView(QString path);
    void openRecentFile();
    void uploadMathML();
    void loadMathML();
    void save();
    void saveAs();
    void exportPdf();
    void exportSvg();
    void exportImage();
    void exportWeb();
    void print();
    void printPreview();
    void pageSetup();
    void undo();
    void redo();
    void cut();
    void copy();
    void paste();
    void selectAll();
    void copyAll();
    void properties();
    void evaluate();
    void insertAssign();
    void zoomValue(int value);
    void zoomIn();
    void zoomOut();
    void zoom100();
    void zoom200();
    void zoom300();
    void zoom500();
    void zoom1000();
    void showNesting(bool state);
    void showReadonly(bool state);
    void viewMathMLText(bool state);
    void insertSymbol();
    void insertImage();
    void insertButton();
    void showSenderStatusText();
    void showSenderStatusText(QAction *action);
    void insertButtonViaToolbar();
    void setStyleByCombo(int value);
    void setStyleSelected(QAction *action);
    void setStyleSelected();
    void setSizeByCombo(int value);
    void setSizeLargeSymbol();
    void setSizeRegular();
    void setSizeSubscript();
    void setSizeSubSubscript();
    void setSizeOther();
    void setSizeSmaller();
    void setSizeLarger();
    void formatDefineStyle();
    void formatDefineSize();
    void updateOnActiveWindow(QMdiSubWindow *window);
    void updateWindowMenu();
    QEquantoViewWindow *createSubWindow();
    QEquantoViewWindow *reuseSubViewWindow();
    QEquantoViewWindow *createSubViewWindow();
    void setActiveSubWindow(QWidget *window);

    // Options, status and the application's own commands.
    void presetWord();
    void presetPmml();
    void presetCmml();
    void presetCmmlPmml();
    void presetCmmlA();
    void configDlg();
    void buildToolbarset();
    void automaticCheckUpdate();
    void checkUpdate();
    void manualCheckUpdate();
    void updateOk();
    void about();
    void homePageWeb();
    void donatePageWeb();
    // Opens the http(s) address of a "Settings" key; without one, says so
    // in the status bar and opens nothing.
    bool openWebAddress(const QString &key);
    void switchLayoutDirection();

public:
    void updateStatusLabels();
    void updatePresetButton(int preset);
    // Writes the option word, the namespace kind and the multiplication sign
    // to the settings the library starts from; done when the window closes.
    void storeOptions();
    // The "up-build" setting, the application's version by default.
    static QString recordedBuildNumber();
    // The offered version of the update service, dot-separated; empty while
    // there is no update service.
    QString offeredVersion() const { return m_offeredVersion; }
    void setOfferedVersion(const QString &version) { m_offeredVersion = version; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void createActions();
    void createMenus();
    void createToolBars();
    void createStatusBar();
    void createDocks();
    void fillEditWindowControls();
    void afterNewChild();
    // The six state signals with false: no document to act on.
    void emitNoChild();
    void discardSubWindow(QEquantoViewWindow *view);
    void relayoutAll();
    // Runs a command of the active edit (or view) window when there is one.
    template <typename... Args, typename... Given>
    void forwardEdit(void (QEquantoEditWindow::*command)(Args...), Given &&...args)
    {
        if (QEquantoEditWindow *edit = activeEditWindow())
            (edit->*command)(std::forward<Given>(args)...);
    }
    template <typename R, typename... Args, typename... Given>
    void forwardView(R (QEquantoViewWindow::*command)(Args...), Given &&...args)
    {
        if (QEquantoViewWindow *view = activeViewWindow())
            (view->*command)(std::forward<Given>(args)...);
    }
    void applyPreset(int preset, void (*apply)());
    QString askExportFile(const QString &caption, const QString &filter);
    qint64 now() const;
    QList<QAction *> fixedZoomActions() const;
    QEquantoViewWindow *viewOf(QMdiSubWindow *window) const;
    // The pane takes the active window's MathML text.
    void fillPane();

    bool editorMode = true;
    QMathMLTextEdit *mmlEditor = nullptr;
    qint64 mmlEditorUpdateTime = 0;
    // The window whose text the pane shows, and whether that text is still
    // its document's (no change came since): a window opened and activated
    // is not written out twice.
    QPointer<QEquantoViewWindow> m_paneSource;
    bool m_paneCurrent = false;
    QMdiArea *mdiArea = nullptr;
    QSignalMapper *windowMapper = nullptr;
    QLabel *modeLabel = nullptr;
    QLabel *nonVisualLabel = nullptr;
    QToolButton *presetButton = nullptr;
    int currentPreset = 0;
    int configPage = 0;
    QString lastDir;
    QMenu *windowMenu = nullptr;
    QVector<QAction *> recentFileActs;
    QAction *closeAct = nullptr, *closeAllAct = nullptr, *tileAct = nullptr, *cascadeAct = nullptr,
            *nextAct = nullptr, *previousAct = nullptr, *separatorAct = nullptr;
    QRectF documentMargins;
    double documentLineSpacing = 1.0;

    QMathMLFileViewer *m_fileViewer = nullptr;
    QComboBox *m_zoomCombo = nullptr;
    QComboBox *m_styleCombo = nullptr;
    QComboBox *m_sizeCombo = nullptr;
    QAction *m_recentSeparator = nullptr;
    QAction *m_evaluateAct = nullptr;
    QMenu *m_insertMenu = nullptr;
    QVector<QAction *> m_actions;
    QAction *m_zoomActs[5] = {};
    Clock m_clock;
    bool m_buttonGroupsFilled = false;
    QString m_offeredVersion;
};

#endif // QEQUANTOMAINWINDOW_H
