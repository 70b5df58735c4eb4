#ifndef LMEXHIBITIONSTAND_H
#define LMEXHIBITIONSTAND_H

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QWidget>

class QLabel;
class LmFailurePopup;

// Finds and starts the document-camera program, never through a shell:
//  1. the absolute path in the setting "exhibitionStand" / "program";
//  2. else the desktop entry "展台软件.desktop" (also inside a folder
//     "展台软件") in the applications folders (XDG data folders +
//     "/applications"), its Exec line split into program and arguments,
//     field codes dropped, the program looked up on PATH when not absolute.
// Only an executable regular file counts. Nothing found: "软件未安装"; a
// start the system refuses: "软件启动失败"; each shown for two seconds.
class LmExhibitionStand : public QObject
{
    Q_OBJECT
public:
    // A program and its arguments; an empty program when nothing counts.
    struct Launch
    {
        QString program;
        QStringList arguments;
    };

    static constexpr int kPopupMs = 2000;

    explicit LmExhibitionStand(QObject* parent = nullptr);
    ~LmExhibitionStand() override;

    // The program to start, following the order above.
    Launch locate() const;
    // Exec value of a desktop entry split into program and arguments
    // (quoting and escapes of the desktop-entry format, field codes dropped).
    static QStringList splitExec(const QString& exec);
    // The launch a desktop entry file describes; empty when it is none.
    static Launch readDesktopEntry(const QString& file);
    static bool isStartable(const QString& program);

    LmFailurePopup* popup() const { return m_popup; }

public slots:
    void locateExhibitionStand();

signals:
    void signalStartExhibitionStand(const QString& filepath, const QStringList& arguments);

private:
    void start(const QString& filepath, const QStringList& arguments);

    LmFailurePopup* m_popup = nullptr;
};

// The dark message box of the launcher: a message for two seconds; a new
// message replaces the text and starts the two seconds again.
class LmFailurePopup : public QWidget
{
    Q_OBJECT
public:
    explicit LmFailurePopup(QWidget* parent = nullptr);
    ~LmFailurePopup() override;

    QLabel* label() const { return m_label; }
    QTimer* hideTimer() { return &m_hide; }

signals:
    void signalPopupMessage(const QString& message);

private:
    void showMessage(const QString& message);

    QLabel* m_label = nullptr;
    QTimer m_hide;
};

#endif // LMEXHIBITIONSTAND_H
