#ifndef LMSELECTBTN_H
#define LMSELECTBTN_H

#include <QPixmap>
#include <QPushButton>
#include <QStringList>

class QMenu;
class QPaintEvent;
class LmSetColorWgt;

// A push button with a drop-down: in line-type mode (1) a menu with the
// line-type chooser, in colour mode (0) a colour palette shown under the
// button. The button's icon shows the chosen line type or colour.
class LmSelectBtn : public QPushButton
{
    Q_OBJECT
public:
    enum Mode { ColorMode = 0, LineTypeMode = 1 };

    explicit LmSelectBtn(QWidget* parent = nullptr);
    ~LmSelectBtn() override;

    void setSelectType(int mode);

    QMenu* dropDown() const;
    LmSetColorWgt* colorChooser() const;
    // The picture the icon shows (41 x 21).
    QPixmap iconPixmap() const;
    // The line-type image the icon shows last, empty in colour mode.
    QString lineTypeImage() const;

signals:
    void SigColorChange(const QColor& color);
    void SigBorderType(int type);

public slots:
    void slotColorSelected(const QColor& color);
    void slotLineType(int type);
    void slotColorSel(const QString& sColor);
    void slotClicked(bool checked);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void setIconPixmap(const QPixmap& pixmap);

    QMenu* m_menu = nullptr;
    QPixmap m_icon;
    QStringList m_lineImages;
    LmSetColorWgt* m_colorChooser = nullptr;
    QPixmap m_arrow;
    QString m_lineImage;
};

#endif // LMSELECTBTN_H
