#ifndef LMACTIVITYMAINUI_H
#define LMACTIVITYMAINUI_H

#include <QWidget>

class QButtonGroup;
class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class LmFlowLayout;

// One template: its thumbnail on a checkable button and its caption.
class LmActivityButtonItem : public QWidget
{
    Q_OBJECT
public:
    explicit LmActivityButtonItem(QWidget* parent = nullptr);

    void setType(const QString& type);
    void setId(const QString& id);
    QString type() const;
    QString id() const;
    // The thumbnail is shown as the button's icon (a picture that cannot be
    // read shows none); the caption under it.
    void setItemInfo(const QString& thumbnail, const QString& caption, const QString& toolTip);
    QPushButton* button() const;
    QString caption() const;
    void addToButtonGroup(QButtonGroup* group);

private:
    QPushButton* m_button = nullptr;
    QLabel* m_label = nullptr;
    QString m_type;
    QString m_id;
};

// A titled group of template buttons that wrap into rows.
class LmActivityGroupItem : public QWidget
{
    Q_OBJECT
public:
    explicit LmActivityGroupItem(QWidget* parent = nullptr);

    void addItem(const QString& id, const QString& caption, const QString& thumbnail, const QString& toolTip,
                 const QString& type);
    void addWidget(QWidget* widget);
    void removeWidget(QWidget* widget);
    void clearItems();
    int itemCount() const;
    void setTitle(const QString& title);
    QString title() const;
    void setTitleVisible(bool visible);
    void setButtonGroup(QButtonGroup* group);
    void setType(const QString& type);
    QString type() const;

private:
    QString m_type;
    QButtonGroup* m_group = nullptr;
    QWidget* m_titleWidget = nullptr;
    QLabel* m_title = nullptr;
    QWidget* m_inner = nullptr;
    LmFlowLayout* m_flow = nullptr;
};

// The activity library: the shipped templates of "infos.xml", one group per
// entry, one checked template on the whole page; Apply reports it.
class LmActivityMainUi : public QWidget
{
    Q_OBJECT
public:
    explicit LmActivityMainUi(QWidget* parent = nullptr);

    QList<LmActivityGroupItem*> groups() const;
    QButtonGroup* buttonGroup() const;

signals:
    void sigSelected(const QString& type, const QString& id);
    void sigShowMy();

public slots:
    void on_okButton_clicked();
    void on_myButton_clicked();

private:
    void addGroup(const class QDomElement& item);

    QButtonGroup* m_group = nullptr;
    QVBoxLayout* m_groupsLayout = nullptr;
    QList<LmActivityGroupItem*> m_groups;
    QPushButton* m_ok = nullptr;
    QToolButton* m_my = nullptr;
};

#endif // LMACTIVITYMAINUI_H
