#ifndef LMTIMERTOOLACTION_H
#define LMTIMERTOOLACTION_H

#include "LmClassroomToolsGlobal.h"

#include <QToolButton>

#include <memory>

class LmTimerToolActionPrivate;

// A tool button that paints itself completely: one picture, chosen from a
// file prefix, the enabled state and the SVG-or-PNG choice, and under it an
// optional white caption. Nothing else is drawn (no background, frame, focus,
// hover or pressed look).
//
// Picture: prefix + ".svg" (or ".png"); a disabled button takes
// prefix + "_dis" + extension when that file exists. The picture fills
// (0, 0, button width, icon height); the caption, drawn only in the style
// "text under icon", at 15 px in (0, icon height + caption spacing,
// icon width, button height - icon height).
//
// A left-button release first reports the state before QToolButton handles
// it (and toggles a checkable button): checkedPressed() when the button is
// checked, else uncheckedPressed().
class LMCLASSROOMTOOLS_EXPORT LmTimerToolAction : public QToolButton
{
    Q_OBJECT
public:
    explicit LmTimerToolAction(QWidget* parent = nullptr);
    ~LmTimerToolAction() override;

    // The next repaint uses them: callers that change the picture while the
    // button is shown call update().
    void setStypePre(const QString& prefix, bool isSvg);
    QString stypePre() const;
    bool isSvg() const;
    // The picture file painted now (after the enabled-state choice).
    QString currentImageFile() const;

    // These two replace QToolButton's icon size, which is not used here.
    void setButtonSize(const QSize& size);
    QSize buttonSize() const;
    void setIconSize(const QSize& size);
    QSize iconSize() const;

    void setCaptionSpacing(int pixels);      // default 2
    int captionSpacing() const;
    void setCaptionFontFamily(const QString& family); // empty: the button's own family
    QString captionFontFamily() const;

    // The icon in the middle of the button; the caption centred under it,
    // as wide as its text where that is wider than the icon (a button
    // as wide as captionWidth() shows it whole).
    QRect iconRect() const;
    QRect captionRect() const;
    QFont captionFont() const;
    int captionWidth() const;

signals:
    void checkedPressed();
    void uncheckedPressed();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    const std::unique_ptr<LmTimerToolActionPrivate> d;
};

#endif // LMTIMERTOOLACTION_H
