#ifndef LMCHEMICADIALOG_H
#define LMCHEMICADIALOG_H

#include "LmDialog.h"

#include <QColor>
#include <QSet>
#include <QString>

class EquantoEditWidget;
class EquantoRenderer;
class LmEquantoFilterModel;
class LmFlowLayout;
class QButtonGroup;
class QHBoxLayout;
class QListView;
class QPushButton;

// The chemical-equation dialog: the formula editor on a coloured header,
// four font colours, the chemistry buttons of "chemical.json" and the
// common school equations, listed while the typed text matches them. Insert
// hands the MathML, its plain text and the colour to the caller.
class LmChemicaDialog : public LmDialog
{
    Q_OBJECT
public:
    static constexpr int kNarrowWidth = 820;
    static constexpr int kWideWidth = 1240;
    static constexpr int kUsageChoose = 117003;

    explicit LmChemicaDialog(QWidget* parent = nullptr);
    ~LmChemicaDialog() override;

    void setMathMl(const QString& mathMl);
    void setColor(const QColor& color);
    QString mathMl() const;
    QString planText() const;
    QColor color() const;
    // Whether a colour was picked (a colour button or setColor), not only
    // the first one preselected.
    bool colorChosen() const;
    static QString toPlanText(const QString& mathMl);

    // The folder of the equations' pictures: "<data>/data/chemica/".
    static QString pictureFolder();

    EquantoEditWidget* editor() const;
    QListView* listView() const;
    QWidget* recordWidget() const;
    QPushButton* insertButton() const;
    LmEquantoFilterModel* formulaModel() const;
    QList<QPushButton*> symbolButtons() const;
    QList<QPushButton*> colorButtons() const;

    // Draws the picture of a listed equation when it is missing (once per
    // opening); true when the file is there afterwards.
    bool ensurePicture(const QString& path, const QString& mathMl);

signals:
    void insertMathMl(const QString& mathMl, const QColor& color);

public slots:
    void on_insertButton_clicked();
    void on_closeButton_clicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildForm();
    void loadButtons();
    void loadFormulas();
    void onTextChanged();
    void chooseFormula(const QString& mathMl);

    QWidget* m_main = nullptr;
    QWidget* m_record = nullptr;
    EquantoEditWidget* m_editor = nullptr;
    QWidget* m_buttonsWidget = nullptr;
    QHBoxLayout* m_colorLayout = nullptr;
    QPushButton* m_insert = nullptr;
    QPushButton* m_close = nullptr;
    QListView* m_list = nullptr;
    LmEquantoFilterModel* m_model = nullptr;
    QString m_mathMl;
    EquantoRenderer* m_renderer = nullptr;
    QString m_folder;
    LmFlowLayout* m_flow = nullptr;
    QButtonGroup* m_colors = nullptr;
    bool m_colorChosen = false;
    QSet<QString> m_tried;
};

#endif // LMCHEMICADIALOG_H
