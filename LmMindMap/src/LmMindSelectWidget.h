#ifndef LMMINDSELECTWIDGET_H
#define LMMINDSELECTWIDGET_H

#include <QWidget>

class QPushButton;

// The pop-up in which the teacher picks the kind of diagram to insert: a
// mind map, an organisation chart or a fishbone diagram.
class LmMindSelectWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LmMindSelectWidget(QWidget* parent = nullptr);
    ~LmMindSelectWidget() override;

    QPushButton* mindButton() const { return m_mind; }
    QPushButton* origenButton() const { return m_origen; }
    QPushButton* fishButton() const { return m_fish; }

signals:
    void mindSelected();
    void fishSelected();
    void origenSelected();

private:
    QPushButton* addKind(const QString& name, const QString& tip, const QString& image);

    QPushButton* m_mind = nullptr;
    QPushButton* m_origen = nullptr;
    QPushButton* m_fish = nullptr;
};

#endif // LMMINDSELECTWIDGET_H
