#ifndef LMMEMORYSETTING_H
#define LMMEMORYSETTING_H

#include <QColor>
#include <QDialog>
#include <QRect>
#include <QVector>
#include <QWidget>

class QLabel;
class QPushButton;
class QRadioButton;
class QSettings;
class QStackedWidget;
class LmColorPopup;
class LmSettingBackground;
class LmSettingCustom;

// Moving a frameless window with the left button.
class LmMemoryDrag
{
public:
    bool press(QWidget* window, QMouseEvent* event);
    bool move(QWidget* window, QMouseEvent* event);
    void release() { m_pressed = false; }

private:
    bool m_pressed = false;
    QPoint m_offset;
};

// The basic tab: start method, synchronous erasing (always hidden), split or
// single screen, and the version row. Every choice is stored at once in the
// group "MemoryBoard" of the board's settings file, but only after the
// stored values are in the form.
class LmMemorySettingBase : public QWidget
{
    Q_OBJECT
public:
    explicit LmMemorySettingBase(QWidget* parent = nullptr);
    ~LmMemorySettingBase() override;

    // "<data folder>/config/setting.ini", copied from the program's "config"
    // folder when missing.
    static QString settingFilePath();
    // The XDG autostart entry of the program: "<config>/autostart/<program>.desktop".
    static QString autostartFilePath();
    // Writes (on) or removes (off) the autostart entry; the file is replaced
    // atomically and rewritten only when its content differs.
    static bool setAutoStart(bool on, const QString& appPath);
    // The stored split-screen choice; false when the file cannot be read.
    static bool readSplitScreen();

    bool isLoaded() const { return m_loaded; }
    QWidget* row(const QString& name) const;

signals:
    void SigStartmethod(bool flag);
    void SigSyncErase(bool flag);
    void SigScreenDisplay(bool flag);

public slots:
    void on_manualRB_toggled(bool check);
    void on_syncRB_toggled(bool check);
    void on_splitScreenRB_toggled(bool check);

private:
    void loadSettings();
    void saveValue(bool value, const QString& key);
    QWidget* makeRow(const QString& name, int height, const QString& label, QRadioButton** first,
                     const QString& firstName, const QString& firstText, QRadioButton** second,
                     const QString& secondName, const QString& secondText);

    QSettings* m_settings = nullptr;
    bool m_usable = true;
    bool m_loaded = false;
    QRadioButton* m_manual = nullptr;
    QRadioButton* m_autoRun = nullptr;
    QRadioButton* m_sync = nullptr;
    QRadioButton* m_async = nullptr;
    QRadioButton* m_split = nullptr;
    QRadioButton* m_single = nullptr;
};

class LmSettingCustom : public QWidget
{
    Q_OBJECT
public:
    explicit LmSettingCustom(QWidget* parent = nullptr);
    LmColorPopup* colorPopup() const { return m_popup; }

signals:
    void signalColorChanged(QColor color);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    LmColorPopup* m_popup = nullptr;
    LmMemoryDrag m_drag;
};

// The background tab: five colours and a custom one.
class LmSettingBackground : public QWidget
{
    Q_OBJECT
public:
    LmSettingBackground(QWidget* parent, QWidget* dialog, QWidget* customPopup, bool embedded);

    int selected() const { return m_selected; }
    QRect swatchRect(int swatch) const { return m_rects.value(swatch - 1); }
    QColor swatchColor(int swatch) const { return m_colors.value(swatch - 1); }
    QString swatchName(int swatch) const { return m_names.value(swatch - 1); }

signals:
    void signalSelected(QColor color, QString text);
    void signalCustom();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void toggleCustom();

    QWidget* m_dialog;
    QWidget* m_custom;
    QVector<QRect> m_rects;
    QVector<QColor> m_colors;
    QStringList m_names;
    int m_selected = 1;
    bool m_embedded;
};

class LmMemorySetting : public QDialog
{
    Q_OBJECT
public:
    LmMemorySetting(QWidget* parent, bool embedded);
    ~LmMemorySetting() override;

    void hideStartAndVersionRows();
    LmMemorySettingBase* basePage() const { return m_base; }
    LmSettingBackground* backgroundPage() const { return m_background; }
    LmSettingCustom* customPopup() const { return m_custom; }
    QStackedWidget* stack() const { return m_stack; }
    QPushButton* tabBase() const { return m_tabBase; }
    QPushButton* tabBackground() const { return m_tabBackground; }
    QPushButton* closeButton() const { return m_close; }

signals:
    void SigSetStartmethod(bool flag);
    void SigSetSyncErase(bool flag);
    void SigSetScreenDisplay(bool flag);
    void SigSetBackgroundColor(QColor color, QString text);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void selectTab(int index);

    LmMemorySettingBase* m_base = nullptr;
    LmSettingBackground* m_background = nullptr;
    LmSettingCustom* m_custom = nullptr;
    QStackedWidget* m_stack = nullptr;
    QPushButton* m_tabBase = nullptr;
    QPushButton* m_tabBackground = nullptr;
    QPushButton* m_close = nullptr;
    bool m_embedded;
    LmMemoryDrag m_drag;
};

#endif // LMMEMORYSETTING_H
