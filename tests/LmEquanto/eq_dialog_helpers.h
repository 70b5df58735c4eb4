// Small helpers of the dialog tests: pictures under the build tree, buttons
// found by their text, and answers to the questions the dialogs ask through
// the board's dialog point.
#ifndef EQ_DIALOG_HELPERS_H
#define EQ_DIALOG_HELPERS_H

#include "LmDialogHelper.h"

#include <QtCore/QDir>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QDialog>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QPushButton>

#include <functional>

namespace EqDialogTest {

// Writes a picture of the widget to <build>/png/<name>.png.
inline bool savePicture(QWidget *widget, const QString &name, const QRect &area = QRect())
{
    const QString folder = LmTestPaths::testBuildDir() + QStringLiteral("/png");
    QDir().mkpath(folder);
    const QPixmap picture = area.isNull() ? widget->grab() : widget->grab(area);
    return !picture.isNull() && picture.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// The dialog's button of a standard kind in its button box.
inline QAbstractButton *standardButton(QWidget *dialog, QDialogButtonBox::StandardButton which)
{
    for (QDialogButtonBox *box : dialog->findChildren<QDialogButtonBox *>()) {
        if (QAbstractButton *b = box->button(which))
            return b;
    }
    return nullptr;
}

// The button whose text is exactly the given one (mnemonic included).
inline QAbstractButton *buttonByText(QWidget *dialog, const QString &text)
{
    for (QAbstractButton *b : dialog->findChildren<QAbstractButton *>()) {
        if (b->text() == text)
            return b;
    }
    return nullptr;
}

// Answers every modal run through the dialog point while it lives.
class Answers
{
public:
    explicit Answers(std::function<int(QDialog *)> answer) { LmDialogHelper::setAnswerProvider(std::move(answer)); }
    ~Answers() { LmDialogHelper::setAnswerProvider(nullptr); }
    Answers(const Answers &) = delete;
    Answers &operator=(const Answers &) = delete;
};

// The colour question: notes the colour it was asked with; answers OK with
// the given colour, or Cancel when the colour is invalid.
struct ColourAnswer
{
    QColor answer;
    QColor askedWith;
    int asked = 0;
    int operator()(QDialog *dialog)
    {
        auto *colours = qobject_cast<QColorDialog *>(dialog);
        if (!colours)
            return QDialog::Rejected;
        ++asked;
        askedWith = colours->currentColor();
        if (!answer.isValid())
            return QDialog::Rejected;
        colours->setCurrentColor(answer);
        return QDialog::Accepted;
    }
};

} // namespace EqDialogTest

#endif // EQ_DIALOG_HELPERS_H
