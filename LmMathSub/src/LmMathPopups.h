#ifndef LMMATHPOPUPS_H
#define LMMATHPOPUPS_H

#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;
class QToolButton;

// The name labels of a pop-up's items with their configuration entries.
using LmMathPopupNames = QList<QPair<QPointer<QLabel>, QJsonObject>>;

// The instrument pop-up of the preparation window: a row of the five
// instruments of the panel's first group. A choice reports its destination
// and closes the pop-up; so does the back button with sigGoBack. It frees
// itself when it closes. Names follow the board's language, also on a
// switch while it is open.
class LmGaugePopup : public QWidget
{
    Q_OBJECT
public:
    explicit LmGaugePopup(QWidget* parent = nullptr);
    ~LmGaugePopup() override;
    void initPopup(const QString& configPath = QString());
    QList<QToolButton*> itemButtons() const;

signals:
    void sigGoBack();
    void sigAddItem(const QString& strFile);

protected:
    void changeEvent(QEvent* event) override;

private:
    LmMathPopupNames m_names;
    QWidget* m_back = nullptr;
    QWidget* m_row = nullptr;
    QPushButton* m_backBtn = nullptr;
    QPushButton* m_goBackBtn = nullptr;
};

// The figure pop-up: the ten plane figures in rows of five and the three
// solids.
class LmGeomertyPopup : public QWidget
{
    Q_OBJECT
public:
    explicit LmGeomertyPopup(QWidget* parent = nullptr);
    ~LmGeomertyPopup() override;
    void initPopup(const QString& configPath = QString());
    QList<QToolButton*> planeButtons() const;
    QList<QToolButton*> solidButtons() const;

signals:
    void sigGoBack();
    void sigAddItem(const QString& file);

protected:
    void changeEvent(QEvent* event) override;

private:
    LmMathPopupNames m_names;
    QLabel* m_planeTitle = nullptr;
    QLabel* m_solidTitle = nullptr;
    QWidget* m_back = nullptr;
    QWidget* m_geometry = nullptr;
    QWidget* m_solid = nullptr;
    QPushButton* m_backBtn = nullptr;
    QPushButton* m_goBackBtn = nullptr;
};

// The three groups of a button configuration, or none when the file cannot
// be read or does not hold exactly three.
QList<QJsonObject> lmMathConfigGroups(const QString& path);

#endif // LMMATHPOPUPS_H
