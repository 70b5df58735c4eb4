#ifndef LMPENPOPUP_H
#define LMPENPOPUP_H

#include "LmPopupWidget.h"

#include <QColor>

class LmPenPopupPrivate;

// The pen panel: the pen kind (0 pen, 1 highlighter, 2 stamp, 3 brush), the
// colours of pen and highlighter, the width of each kind and the pictures of
// stamp and brush. Changes made by the user are signalled; the setters do not
// signal.
class LMPENBASE_EXPORT LmPenPopup : public LmPopupWidget
{
    Q_OBJECT
public:
    enum PenKind { Pen = 0, Hight = 1, Stamp = 2, Brush = 3 };

    explicit LmPenPopup(QWidget* parent = nullptr);
    ~LmPenPopup() override;

    // Current widths of the four kinds.
    int penWidth = 2;
    int hightWidth = 9;
    int stampWidth = 48;
    int brushWidth = 12;

    int currentPen() const;
    void setCurrentPen(int kind);
    QColor penColor() const;
    void setPenColor(const QColor& color);
    QColor hightColor() const;
    void setHightColor(const QColor& color);
    void setPenWidth(int width);
    void setHightWidth(int width);
    void setStampWidth(int width);
    void setBrushWidth(int width);
    QString stampFile() const;
    void setStampFile(const QString& file);
    QString brushFile() const;
    void setBrushFile(const QString& file);
    static QStringList stampFiles();
    static QStringList brushFiles();

    // Shows the panel above the point (global coordinates).
    void showPen(const QPoint& globalPoint);

signals:
    void penClicked();
    void penColorChanged(const QColor& color);
    void penWidthChanged(int width);
    void hightClicked();
    void hightColorChanged(const QColor& color);
    void hightWidthChanged(int width);
    void stampClicked();
    void stampChanged(const QString& file);
    void stampWidthChanged(int width);
    void brushClicked();
    void brushChanged(const QString& file);
    void brushWidthChanged(int width);

private:
    void chooseKind(int kind);
    void chooseColor(const QString& name);
    void chooseWidth(int width);
    void refresh();
    LmPenPopupPrivate* d;
};

#endif // LMPENPOPUP_H
