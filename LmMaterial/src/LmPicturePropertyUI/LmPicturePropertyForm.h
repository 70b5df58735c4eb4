#ifndef LMPICTUREPROPERTYFORM_H
#define LMPICTUREPROPERTYFORM_H

class QButtonGroup;
class QFrame;
class QLabel;
class QPushButton;
class QSpinBox;
class QWidget;
class LmElementSlider;
class LmSelectBtn;

// The widgets of the picture page, named as the page's slots expect.
class LmPicturePropertyForm
{
public:
    QPushButton* btnBorder = nullptr;
    QPushButton* btnPictureFrame = nullptr;
    QPushButton* btnEllipse = nullptr;
    QButtonGroup* buttonGroup = nullptr;
    QFrame* line = nullptr;
    QLabel* label = nullptr;
    QLabel* lblPath = nullptr;
    QPushButton* btnReplace = nullptr;
    QFrame* line_2 = nullptr;
    QLabel* label_2 = nullptr;
    QPushButton* btnMantle = nullptr;
    QFrame* line_4 = nullptr;
    QPushButton* borderWidgetBtn = nullptr;
    LmSelectBtn* borderTypeBtn = nullptr;
    QWidget* borderWidget = nullptr;
    QLabel* label_6 = nullptr;
    LmSelectBtn* borderColorBtn = nullptr;
    QLabel* label_3 = nullptr;
    QSpinBox* weightSpinBox = nullptr;
    QFrame* line_3 = nullptr;
    QLabel* label_4 = nullptr;
    LmElementSlider* transparencySlider = nullptr;
    QLabel* lblTransparency = nullptr;

    // Builds the widgets on page and connects page's on_<name>_<signal> slots.
    void setupUi(QWidget* page);
};

#endif // LMPICTUREPROPERTYFORM_H
