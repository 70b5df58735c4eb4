#ifndef LMSETCOLORWGT_H
#define LMSETCOLORWGT_H

#include "LmUIFrameWorkGlobal.h"

#include <QStringList>
#include <QWidget>

class LmSetColorWgtPrivate;

// A palette of colour swatches. A click on a swatch emits
// sigFontColorChanged with the colour's name ("#rrggbb", or "transparent"
// for the empty swatch).
class LMUIFRAMEWORK_EXPORT LmSetColorWgt : public QWidget
{
    Q_OBJECT
public:
    // withTransparent: the palette starts with a "no colour" swatch.
    explicit LmSetColorWgt(QWidget* parent = nullptr, bool withTransparent = false);
    ~LmSetColorWgt() override;

    // Builds the swatches (once; later calls do nothing).
    void initWidget();
    void setColors(const QStringList& colors);
    QStringList colors() const;
    void setCurrentColor(const QString& color);
    QString currentColor() const;
    static QStringList defaultColors();

signals:
    void sigFontColorChanged(const QString& color);

private:
    LmSetColorWgtPrivate* d;
};

#endif // LMSETCOLORWGT_H
