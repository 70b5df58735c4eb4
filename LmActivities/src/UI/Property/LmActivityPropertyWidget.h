#ifndef LMACTIVITYPROPERTYWIDGET_H
#define LMACTIVITYPROPERTYWIDGET_H

#include "LmPropertyBase.h"

#include <QColor>
#include <QPointer>
#include <QVariantMap>

class QAbstractButton;
class QCheckBox;
class QLabel;
class QPushButton;
class LmActivitiesBaseObject;
class LmColorTipButton;
class LmFlowListWidget;
class LmSetColorWgt;

// The property page of activity pages: themes (the other templates of the
// activity's kind), the page background as a picture or a colour, a picture
// for the selected activity items, the sound effects, and the ways to sync
// the activity to My activities and to edit it. The page changes nothing
// itself; it shows state and asks through its signals.
class LmActivityPropertyWidget : public LmPropertyBase
{
    Q_OBJECT
public:
    explicit LmActivityPropertyWidget(QWidget* parent = nullptr);
    ~LmActivityPropertyWidget() override;

    void setType(const QString& kind);
    QString type() const;
    void setAudioChecked(bool checked);
    // The activity the page shows (for the sound switch's undo step).
    void setActivity(LmActivitiesBaseObject* activity);
    LmActivitiesBaseObject* activity() const;
    void refresh();
    void setSelectedItems(QList<QGraphicsItem*> items);
    QList<QGraphicsItem*> selectedItems() const;
    void setPropertyItems(QList<QGraphicsItem*> items) override;

    // What the preview shows: a picture's path (with forward slashes) or,
    // when empty, the colour.
    QString previewPath() const;
    QColor previewColor() const;
    LmFlowListWidget* themeList() const;
    LmColorTipButton* colorButton() const;
    // The colour pop-up while it is open.
    LmSetColorWgt* colorPopup() const;

    // The name of the box's property that tells which activity it shows.
    static const char* shownActivityProperty();

signals:
    void sigChangeBack(const QString& pixPath);
    void sigChangeTheme(const QString& id);
    void sigChangeBackColor(const QColor& color);
    void sigChangeItemsBack(const QString& pixPath);
    void sigEdit();
    void sigUpload();
    void sigAudioCheckedChanged(bool checked);

public slots:
    void on_uploadButton_clicked();
    void on_editButton_clicked();
    void on_localeBackButton_clicked();
    void on_showStyleButton_clicked();
    void slotShowColorPopup(const QColor& color);
    void on_audioBox_stateChanged(int arg1);
    void on_audioBox_clicked(bool checked);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ensureSetup();
    void readTemplates();
    void updateThemeHeight();
    void showPicture(const QString& path);
    void showColor(const QColor& color);
    void showPageBackground();

    bool m_built = false;
    QString m_type;
    QVariantMap m_templates;
    QList<QGraphicsItem*> m_selected;
    QPointer<LmActivitiesBaseObject> m_activity;
    QString m_previewPath;
    QColor m_previewColor;
    QPointer<LmSetColorWgt> m_popup;

    LmFlowListWidget* m_styles = nullptr;
    QPushButton* m_showStyle = nullptr;
    QLabel* m_back = nullptr;
    QWidget* m_backWidget = nullptr;
    LmColorTipButton* m_color = nullptr;
    QPushButton* m_localeBack = nullptr;
    QCheckBox* m_audio = nullptr;
    QPushButton* m_upload = nullptr;
    QPushButton* m_edit = nullptr;
};

#endif // LMACTIVITYPROPERTYWIDGET_H
