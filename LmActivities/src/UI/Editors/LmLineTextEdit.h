#ifndef LMLINETEXTEDIT_H
#define LMLINETEXTEDIT_H

#include "LmGapFillingObject.h"

#include <QMap>
#include <QTextEdit>

class QLineEdit;
class LmLineEditTextAttr;

// The question text of the gap-filling editor: plain text with answer
// blanks; a click on a blank opens a small line edit over it for its answer.
// The question is kept as gap-filling records after every change.
class LmLineTextEdit : public QTextEdit
{
    Q_OBJECT
public:
    static constexpr int MaxBlanks = 10;

    explicit LmLineTextEdit(QWidget* parent = nullptr);

    void updateList();
    QList<LmGapFillingRecord> getList() const;
    void setList(const QList<LmGapFillingRecord>& records);
    void clearAll();
    // The blanks in the text now, drawn or not.
    int blankCountInText() const;
    LmLineEditTextAttr* blankHandler() const;
    QLineEdit* answerEditor() const;

public slots:
    void onAddLine();

signals:
    void sigCountChanged(int count);
    void sigContentChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    void showEvent(QShowEvent* event) override;

private:
    // Opens the answer box over a drawn blank, with the focus; false for a
    // blank not drawn yet.
    bool openAnswerEditor(const QString& blankId);

    static QString newId();

    LmLineEditTextAttr* m_attr = nullptr;
    QLineEdit* m_overlay = nullptr;
    QList<LmGapFillingRecord> m_records;
    QMap<QString, QString> m_answerIds;
};

#endif // LMLINETEXTEDIT_H
