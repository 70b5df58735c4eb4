#ifndef LMCHECKDELEGATEBUTTON_H
#define LMCHECKDELEGATEBUTTON_H

#include "LmDelegateButton.h"

#include <QScopedPointer>

class LmCheckDelegateButtonPrivate;

// A delegate button with a checked state: a click toggles it and emits
// clicked(checked). It shows its normal picture while unchecked and its
// checked picture (when one is set) while checked.
class LMGRAPHICSCORE_EXPORT LmCheckDelegateButton : public LmDelegateButton
{
    Q_OBJECT
public:
    LmCheckDelegateButton(const QString& fileName, QGraphicsItem* delegated, QGraphicsItem* parent,
                          Qt::WindowFrameSection section);
    ~LmCheckDelegateButton() override;

    // The picture of the checked state; empty: the normal picture throughout.
    void setCheckedFileName(const QString& fileName);
    QString checkedFileName() const;
    QString normalFileName() const;

    // Changes the state without emitting clicked.
    void setChecked(bool checked);
    bool isChecked() const;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void showPicture();
    QScopedPointer<LmCheckDelegateButtonPrivate> d;
};

#endif // LMCHECKDELEGATEBUTTON_H
