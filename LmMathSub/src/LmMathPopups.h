#ifndef LMMATHPOPUPS_H
#define LMMATHPOPUPS_H

#include <QJsonObject>
#include <QWidget>

class QPushButton;
class QToolButton;

// The instrument pop-up of the preparation window: a row of the five
// instruments of the panel's first group. A choice reports its destination
// and closes the pop-up; so does the back button with sigGoBack. It frees
// itself when it closes.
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

private:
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

private:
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
