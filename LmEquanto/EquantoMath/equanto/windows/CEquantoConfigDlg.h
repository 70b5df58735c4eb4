#ifndef CEQUANTOCONFIGDLG_H
#define CEQUANTOCONFIGDLG_H

#include "EqDialogSupport.h"
#include "EquantoGlobal.h"

#include <QtWidgets/QDialog>
#include <QtWidgets/QWidget>

class QAction;
class QCheckBox;
class QListWidget;
class QListWidgetItem;
class QRadioButton;
class QSpinBox;
class QStackedWidget;

// The pages of the preferences. Each page shows the option bits and settings
// it stands for as they are when it is made, changes nothing before
// storeSettings(), and then writes every one of its controls back. Bits of
// the option word that no page shows keep their values.

class EQUANTO_EXPORT CTypesettingPage : public QWidget
{
    Q_OBJECT
public:
    explicit CTypesettingPage(QWidget *parent = nullptr);
    void storeSettings();
    // Default, then only the content input mode.
    void presetContentTyping();
    // All four typing rules.
    void presetAsciiTyping();

    QCheckBox *contentInput = nullptr;
    QCheckBox *moveOut = nullptr;
    QCheckBox *derivativeSlot = nullptr;
    QCheckBox *timesAndPower = nullptr;

public slots:
    void defaultSettings();
};

class EQUANTO_EXPORT CTranslatePage : public QWidget
{
    Q_OBJECT
public:
    explicit CTranslatePage(QWidget *parent = nullptr);
    void storeSettings();
    // Default, then the content-only export.
    void presetContentExport();

    QCheckBox *entityNames = nullptr;
    QRadioButton *displayBlock = nullptr;
    QRadioButton *displayInline = nullptr;
    // No namespace, the prefix "m", a default declaration.
    QRadioButton *namespaces[3] = {};
    // "&times;", "&sdot;", "&InvisibleTimes;".
    QRadioButton *timesSigns[3] = {};
    QCheckBox *contentOnly = nullptr;

public slots:
    void defaultSettings();
};

class EQUANTO_EXPORT CRenderingPage : public QWidget
{
    Q_OBJECT
public:
    explicit CRenderingPage(QWidget *parent = nullptr);
    void storeSettings();
    // Default, then the forced default values.
    void presetDefaultAttributes();
    // Default, then the forced default values, f' and arc functions as
    // inverse functions.
    void presetAsciiRendering();

    // Checked while the multiple-character bit is clear.
    QCheckBox *multicharItalic = nullptr;
    QCheckBox *forceDefaults = nullptr;
    QCheckBox *hiddenMarkup = nullptr;
    QCheckBox *primes = nullptr;
    QCheckBox *arcInverse = nullptr;
    QCheckBox *justifyHeight = nullptr;
    QRadioButton *commaSeparator = nullptr;
    QRadioButton *localeSeparator = nullptr;

public slots:
    void defaultSettings();
};

class EQUANTO_EXPORT CAppearancePage : public QWidget
{
    Q_OBJECT
public:
    explicit CAppearancePage(QWidget *parent = nullptr);
    // The line spacing and the margins; a field the user left alone writes
    // back the value it was given, not the whole number it shows.
    void storeSettings();

    QSpinBox *left = nullptr;
    QSpinBox *top = nullptr;
    QSpinBox *right = nullptr;
    QSpinBox *bottom = nullptr;
    QSpinBox *lineSpacing = nullptr;

public slots:
    void defaultSettings();
    void resetSettings();

private:
    EqHeldNumber m_left, m_top, m_right, m_bottom, m_spacing;
};

class EQUANTO_EXPORT CWarningsPage : public QWidget
{
    Q_OBJECT
public:
    explicit CWarningsPage(QWidget *parent = nullptr);
    void storeSettings();
    // Both warnings on.
    void presetShowAll();

    QCheckBox *navigation = nullptr;
    QCheckBox *pasteWarning = nullptr;

public slots:
    void defaultSettings();
};

class EQUANTO_EXPORT CPerfomancePage : public QWidget
{
    Q_OBJECT
public:
    explicit CPerfomancePage(QWidget *parent = nullptr);
    void storeSettings();

    QCheckBox *copyImage = nullptr;
    QCheckBox *onTheFly = nullptr;
    QCheckBox *updateRequests = nullptr;

public slots:
    void defaultSettings();
};

// The preferences of the formula library: six pages chosen from an icon
// list, five presets and the factory state. Nothing is applied before OK,
// which writes every page in a fixed order; Cancel changes nothing.
class EQUANTO_EXPORT CEquantoConfigDlg : public QDialog
{
    Q_OBJECT
public:
    // page is clamped into 0 ... 5.
    explicit CEquantoConfigDlg(int page = 0, QWidget *parent = nullptr);
    ~CEquantoConfigDlg() override;

    // The page shown last.
    int currentPage() const { return m_currentPage; }
    // The preset chosen last in this run (1 ... 5; "&Default" gives 1); 0
    // when none was.
    int presetNumber() const { return m_presetNumber; }

    CTypesettingPage *typesettingPage() const { return m_typesetting; }
    CTranslatePage *translatePage() const { return m_translate; }
    CRenderingPage *renderingPage() const { return m_rendering; }
    CAppearancePage *appearancePage() const { return m_appearance; }
    CWarningsPage *warningsPage() const { return m_warnings; }
    CPerfomancePage *perfomancePage() const { return m_perfomance; }
    QListWidget *pageList() const { return m_list; }
    QStackedWidget *pageStack() const { return m_stack; }
    // Word, Presentation, Content, Content with presentation fragments,
    // Content with ASCII-like typing.
    QAction *presetAction(int index) const;

public slots:
    void accept() override;
    void changePage(QListWidgetItem *current, QListWidgetItem *previous);
    void factorySettings();
    void presetWord();
    void presetPmml();
    void presetCmml();
    void presetCmmlPmml();
    void presetCmmlA();

private:
    CTypesettingPage *m_typesetting = nullptr;
    CTranslatePage *m_translate = nullptr;
    CRenderingPage *m_rendering = nullptr;
    CAppearancePage *m_appearance = nullptr;
    CWarningsPage *m_warnings = nullptr;
    CPerfomancePage *m_perfomance = nullptr;
    QAction *m_presets[5] = {};
    int m_presetNumber = 0;
    int m_currentPage = 0;
    QListWidget *m_list = nullptr;
    QStackedWidget *m_stack = nullptr;
};

#endif // CEQUANTOCONFIGDLG_H
