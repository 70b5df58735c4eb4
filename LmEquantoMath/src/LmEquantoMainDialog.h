#ifndef LMEQUANTOMAINDIALOG_H
#define LMEQUANTOMAINDIALOG_H

#include "LmDialog.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

struct EquantoButtonData;
struct EquantoCommonData;
struct EquantoGroupData;
class EquantoEditWidget;
class LmEquantoButtonsLayout;
class LmEquantoFilterModel;
class LmEquantoRightWidget;
class LmFlowLayout;
class QButtonGroup;
class QListView;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QStackedWidget;

// One group of the formula library on a page: its formula buttons (40 x 40,
// wrapped in rows) over the group's common formulas.
class LmEquantoButtonsLayout : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kButtonSize = 40;

    explicit LmEquantoButtonsLayout(QWidget* parent = nullptr);

    void setButtons(const QList<EquantoButtonData>& buttons);
    void setCommonFormulas(const QList<EquantoCommonData>& formulas);
    // Sizes the button area to the rows its buttons need at the width of the
    // scroll area; only while the page is visible.
    void adjustButtonsHeight();

    QScrollArea* scrollArea() const { return m_scroll; }
    QWidget* buttonContents() const { return m_contents; }
    QWidget* commonWidget() const { return m_common; }
    LmEquantoFilterModel* formulaModel() const { return m_model; }
    int buttonCount() const;

signals:
    void insertButton(const QString& buttonId);
    void insertCommonMl(const QString& mathMl);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QScrollArea* m_scroll = nullptr;
    QWidget* m_contents = nullptr;
    QWidget* m_common = nullptr;
    QListView* m_list = nullptr;
    LmFlowLayout* m_flow = nullptr;
    LmEquantoFilterModel* m_model = nullptr;
};

// The group buttons of one mode over a stack of the groups' pages.
class LmEquantoRightWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LmEquantoRightWidget(QWidget* parent = nullptr);

    void setGroups(const QList<EquantoGroupData>& groups);
    void addGroup(const EquantoGroupData& group);

    QStackedWidget* stack() const { return m_stack; }
    QList<QPushButton*> groupButtons() const;

signals:
    void insertButton(const QString& buttonId);
    void insertCommonMl(const QString& mathMl);

private:
    void showGroup(QPushButton* button);

    QWidget* m_top = nullptr;
    QStackedWidget* m_stack = nullptr;
    LmFlowLayout* m_flow = nullptr;
    QButtonGroup* m_group = nullptr;
};

// The formula dialog of the formula and chemistry plug-in: the formula
// editor beside the library's button groups in a base and an advanced mode.
class LmEquantoMainDialog : public LmDialog
{
    Q_OBJECT
public:
    explicit LmEquantoMainDialog(QWidget* parent = nullptr);
    ~LmEquantoMainDialog() override;

    void setMathMl(const QString& mathMl);
    void setColor(const QColor& color);
    QString mathMl() const;
    QColor color() const;

    EquantoEditWidget* editor() const { return m_editor; }
    LmEquantoRightWidget* basePage() const { return m_base; }
    LmEquantoRightWidget* advancedPage() const { return m_advanced; }
    QStackedWidget* modes() const { return m_modes; }

signals:
    void insertMathMl(const QString& mathMl);

public slots:
    void on_baseButton_clicked();
    void on_adButton_clicked();
    void on_closeButton_clicked();
    void on_insertButton_clicked();

private:
    EquantoEditWidget* m_editor = nullptr;
    QRadioButton* m_baseButton = nullptr;
    QRadioButton* m_adButton = nullptr;
    QPushButton* m_close = nullptr;
    QPushButton* m_insert = nullptr;
    QStackedWidget* m_modes = nullptr;
    LmEquantoRightWidget* m_base = nullptr;
    LmEquantoRightWidget* m_advanced = nullptr;
    QString m_mathMl;
};

#endif // LMEQUANTOMAINDIALOG_H
