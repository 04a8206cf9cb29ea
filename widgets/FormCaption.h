#pragma once

#include <QString>

class QLabel;
class QWidget;

// The caption label of a form field: the label's buddy is the field and the
// field's accessible name is the caption. A required field's caption starts
// with a red "*". A ValueLabel keeps its value as its name and takes the
// caption as its label (ValueLabel::setCaption).
QLabel *formCaption(const QString &caption, QWidget *field, bool required = false);
