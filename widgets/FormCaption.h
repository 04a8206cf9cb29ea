#pragma once

#include <QString>

class QLabel;
class QWidget;

// The caption label of a field, the one way every window captions its fields:
// the label's buddy is the field and the field's accessible name is
// captionName(caption). A required field's caption starts with a red "*". A
// ValueLabel keeps its value as its name and takes the caption as its label
// (ValueLabel::setCaption).
QLabel *formCaption(const QString &caption, QWidget *field, bool required = false, QWidget *parent = nullptr);
// A parent goes after `required`: a pointer would pass for it.
QLabel *formCaption(const QString &caption, QWidget *field, QWidget *parent) = delete;

// The name a caption gives its field, as a screen reader should speak it: the
// text before the colon (":" or "："; a unit sign after it goes too), without
// the spaces that pad captions to an even width. "状  态:" is "状态",
// "成 本 价:￥" is "成本价", "E-mail:" is "E-mail".
QString captionName(const QString &caption);
