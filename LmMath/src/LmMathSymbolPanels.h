#ifndef LMMATHSYMBOLPANELS_H
#define LMMATHSYMBOLPANELS_H

#include "EquantoGroupData.h"

#include <QPointer>
#include <QWidget>

class EquantoBtn;
class FlowLayout;
class LmEquantoFilterModel;
class QListView;
class QScrollArea;
class QStackedWidget;

// The buttons of one button file (a JSON array of rows), laid out in a flow
// under parent; a file that cannot be read gives no buttons and a log line.
QList<EquantoBtn*> lmLoadButtonFile(const QString& filePath, QWidget* parent, FlowLayout* flow);

// A scrolling grid of symbol buttons read from one button file.
class LmBaseSymbolWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LmBaseSymbolWidget(QWidget* parent = nullptr);
    void initWidget(const QString& filePath);

    QString filePath() const { return m_filePath; }
    QList<EquantoBtn*> buttons() const { return m_buttons; }
    QWidget* header() const { return m_header; }
    QWidget* content() const { return m_content; }

private:
    QWidget* m_backWgt = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_content = nullptr;
    QWidget* m_header = nullptr;
    FlowLayout* m_flow = nullptr;
    QString m_filePath;
    QList<EquantoBtn*> m_buttons;
};

// A short grid of template buttons above the ready-made formulas of the
// same category.
class LmFormulaCtrWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LmFormulaCtrWidget(QWidget* parent = nullptr);
    void initWidget(const QString& filePath, const QString& groupName);
    void addCommonFormulas(const QList<EquantoGroupData>& groups);

    QString groupName() const { return m_groupName; }
    QList<EquantoBtn*> buttons() const { return m_buttons; }
    QListView* formulaList() const { return m_list; }
    LmEquantoFilterModel* model() const { return m_model; }

private:
    QWidget* m_backWgt = nullptr;
    FlowLayout* m_flow = nullptr;
    QListView* m_list = nullptr;
    LmEquantoFilterModel* m_model = nullptr;
    QString m_filePath;
    QString m_groupName;
    QList<EquantoBtn*> m_buttons;
};

// The symbol panels of one mode, one shown at a time: the eight base
// categories (built on first display, then kept) or an advanced group
// (built anew at every choice).
class LmMathPushBtnCtrWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kBaseCount = 8;

    explicit LmMathPushBtnCtrWidget(QWidget* parent = nullptr);
    void initWidget(bool baseMode);
    void showBaseGroup(int index);
    void showAdvanceGroup(int index);

    // The button file and common-formula group of a base category.
    static QString baseFile(int index);
    static QString baseGroupName(int index);
    static QString advanceFile(int index);

    QWidget* currentPanel() const;
    QWidget* basePanel(int index) const;
    LmBaseSymbolWidget* advancePanel() const { return m_advance; }

private:
    QStackedWidget* m_stack = nullptr;
    QWidget* m_base[kBaseCount] = {};
    QPointer<LmBaseSymbolWidget> m_advance;
    QList<EquantoGroupData> m_groups;
    QStringList m_advanceFiles;
};

#endif // LMMATHSYMBOLPANELS_H
