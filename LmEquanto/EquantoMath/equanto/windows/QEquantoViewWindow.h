#ifndef QEQUANTOVIEWWINDOW_H
#define QEQUANTOVIEWWINDOW_H

#include "EquantoGlobal.h"

#include <QtCore/QStringList>
#include <QtWidgets/QScrollArea>

#include <memory>

class QAction;
class QComboBox;
class QEquantoWidget;
class QEquantoViewWindowPrivate;

// One formula document in a scroll area, with its file: a new untitled
// document, MathML files loaded and saved, the recent-file list, exports,
// printing, page set-up and zoom. Everything that touches the document itself
// is forwarded to the document widget, which the window owns.
class EQUANTO_EXPORT QEquantoViewWindow : public QScrollArea
{
    Q_OBJECT
public:
    // Attaches widget when one is given (the window takes it over).
    QEquantoViewWindow(QEquantoWidget *widget, QWidget *parent, QObject *owner);
    // Creates its own document widget, handing owner to it.
    QEquantoViewWindow(QWidget *parent, QObject *owner);
    ~QEquantoViewWindow() override;

    QEquantoWidget *documentWidget() const;
    // The canonical path of the file, or the generated untitled name.
    QString currentFile() const;
    bool isUntitled() const;
    // The document's MathML text; empty without a document widget.
    QString mathML() const;
    // The file-name part of the current file.
    QString currentFileName() const;
    double scale() const;

    // The recent-file list in the library's settings store, newest first.
    enum { MaxRecentFiles = 5 };
    static QStringList recentFiles();
    static void setRecentFiles(const QStringList &files);
    // Every entry equal to path taken out of the stored list.
    static void forgetRecentFile(const QString &path);
    // The settings key of the list.
    static QString recentFilesKey();

    // The zoom box and the five fixed zoom actions (100, 200, 300, 500 and
    // 1000 %) showing a scale; null pointers are skipped.
    static int zoomPercent(double scale);
    static void showZoom(double scale, QComboBox *zoomBox, const QList<QAction *> &fixedZoomActs);

public slots:
    void newFile();
    bool loadFile(const QString &fileName);
    bool loadFileSilent(const QString &fileName);
    bool reloadFileSilent(const QString &fileName);
    bool save(const QString &currentPath = QString());
    bool saveAs(const QString &currentPath = QString());
    bool saveFile(const QString &fileName);
    void copyAll();
    void upload(const QString &newText);
    void exportPdf(const QString &filePath);
    void exportImage(const QString &filePath);
    void exportWeb(const QString &filePath);
    void exportSvg(const QString &filePath);
    void print();
    void printPreview();
    void pageSetup();
    void zoomIn();
    void zoomOut();
    void zoomValue(double value);
    void zoomValueQuick(double value);
    void showNesting(bool state);
    void showReadonly(bool state);
    void refreshViaMathML();
    void viewMathMLText(bool state);
    void properties();
    virtual bool formatDefineStyle();
    virtual bool formatDefineSize();

protected:
    void closeEvent(QCloseEvent *event) override;
    // Cursors, background, alignment, scroll-area widget, loading finished,
    // messages on, untitled.
    void attachWidget(QEquantoWidget *widget);
    // Asks to save a modified document; false when the close is refused.
    bool maybeSave();

private:
    void setCurrentFile(const QString &fileName);
    void rememberFile(const QString &fileName);
    QString askSaveFileName(const QString &startPath);

    std::unique_ptr<QEquantoViewWindowPrivate> d;
};

#endif // QEQUANTOVIEWWINDOW_H
