#pragma once

#include <QWidget>

class QButtonGroup;
class QRadioButton;

// Five radio buttons "一" ... "五" giving the rating "1" ... "5".
class RatingButtons : public QWidget {
    Q_OBJECT
public:
    explicit RatingButtons(QWidget *parent = nullptr);

    // "1" ... "5".
    QString value() const { return m_value; }
    // Selects the button of `rating` (1 ... 5) and clears the others.
    void select(int rating);
    QRadioButton *button(int rating) const;

private:
    QButtonGroup *m_group;
    QString m_value;
};
