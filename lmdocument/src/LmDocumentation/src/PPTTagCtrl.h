#ifndef PPTTAGCTRL_H
#define PPTTAGCTRL_H

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QStringList>

// One tall tag at the board's left edge standing for a folded slide
// viewer: the tag picture with the document's name, read top to bottom.
class TagButton : public QPushButton
{
    Q_OBJECT
public:
    static constexpr int kWidth = 42;
    static constexpr int kHeight = 282;

    explicit TagButton(QWidget* parent = nullptr);
    bool isPressedDown() const { return m_pressed; }
    // The name as painted: cut with an ellipsis to the tag's length less 40.
    QString elidedText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_pressed = false;
};

// The tags of folded slide viewers (at most three), in a column centred on
// the board view's left edge. A touch on a tag shows its viewer full screen;
// a viewer's sigClose() removes its tag.
class PPTTagCtrl : public QObject
{
    Q_OBJECT
public:
    static constexpr int kMaxTags = 3;

    // The tags stand on view; null: the controller's board view.
    explicit PPTTagCtrl(QObject* parent = nullptr, QWidget* view = nullptr);
    ~PPTTagCtrl() override;

    bool canAddTag() const;
    void addTag(const QString& name, const QString& id, QWidget* viewer);
    bool hideTagged(const QString& id);
    bool showTagged(const QString& id);
    void removeTag(const QString& id);

    QStringList tagIds() const { return m_order; }
    // The folded viewer of id, null when id has no tag.
    QWidget* taggedViewer(const QString& id) const { return m_viewers.value(id); }
    TagButton* tagButton(const QString& id) const { return m_buttons.value(id); }

private slots:
    void viewerClosed();

private:
    void layoutTags();
    QWidget* view() const;

    QPointer<QWidget> m_view;
    QHash<QString, QPointer<QWidget>> m_viewers;
    QHash<QString, TagButton*> m_buttons;
    // The id of each viewer that may say it closes.
    QHash<const QObject*, QString> m_ids;
    QStringList m_order;
};

#endif // PPTTAGCTRL_H
