/*
 * Creates the fields of a customer and lays them out in a dialog: a main area of fixed size and a
 * supplementary group below it. The constructor first puts the one-line fields into the map
 * `lines` and then places them through line(), so a field must be in the table before the layout
 * asks for it. Kind decides which company and rating widgets exist; the pointers of the other kind
 * stay null. The form starts compact, and setExpanded switches between the two heights. The typing
 * rules are a separate call, possible once the form is built.
 */
#include "customers/CustomerForm.h"

#include "lookups/LookupListButton.h"
#include "widgets/FixedWindow.h"
#include "widgets/FormCaption.h"
#include "widgets/FormParts.h"
#include "widgets/KeyFilter.h"
#include "widgets/Pictures.h"
#include "widgets/PlainTextField.h"
#include "widgets/RatingButtons.h"

#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

// The widgets have the dialog or one of its children as parent, so the dialog deletes them. The
// form keeps plain pointers and must not touch them once the dialog is gone.
CustomerForm::CustomerForm(LookupEditors &lookups, QDialog *dialog, Kind kind)
    : m_dialog(dialog)
{
    const bool isNew = kind == Kind::New;
    // Each number is the limit given to lineField. Two of them depend on the kind: a9 takes 45 and
    // a10 takes 35 in a new form, and the reverse when editing.
    const struct {
        const char *column;
        int limit;
    } fields[] = {
        {"a1", 10}, {"a2", 25}, {"a3", 15}, {"a4", 15}, {"a5", 15}, {"a6", 15}, {"a7", 15},
        {"a8", 45}, {"a9", isNew ? 45 : 35}, {"a10", isNew ? 35 : 45}, {"a15", 200}, {"a16", 10},
        {"a19", 5}, {"a20", 5}, {"a21", 5}, {"a22", 8}, {"a23", 8}, {"a24", 8}, {"a27", 5}, {"a28", 5},
    };
    // line() gives nullptr for a column that is not in this table, and the layout below uses its
    // result unchecked, so a column renamed here must be renamed there too.
    for (const auto &f : fields)
        lines.insert(QString::fromLatin1(f.column), FormParts::lineField(QString::fromLatin1(f.column), f.limit, dialog));

    // Everything above the compact height.
    auto *top = new QWidget(dialog);
    top->setObjectName(QStringLiteral("mainArea"));
    // A fixed geometry keeps this area 336 high when the dialog grows to 523, so expanding
    // uncovers the group below without moving anything above it.
    top->setGeometry(0, 0, Width, CompactHeight);

    auto *banner = new QLabel(top);
    banner->setPixmap(Pictures::pixmap(QStringLiteral(":/icons/banner_customer.svg")));
    banner->setFixedHeight(32);
    banner->setScaledContents(true);

    // 基本信息
    auto *basic = new QGroupBox(QStringLiteral("基本信息"), top);
    auto *grid = new QGridLayout(basic);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(3);
    grid->setHorizontalSpacing(4);
    a12 = new QComboBox(top);
    a12->setObjectName(QStringLiteral("a12"));
    a12->setEditable(true);
    // Without NoInsert, pressing Enter would add the typed text to the drop-down list.
    a12->setInsertPolicy(QComboBox::NoInsert);
    a12->addItems({QStringLiteral("先生"), QStringLiteral("女士")});
    a12->setAccessibleName(QStringLiteral("称谓"));
    a12->setFixedWidth(64);
    // The counter advances with the last widget of a line, so a caption and its fields share one
    // grid row.
    int row = 0;
    grid->addWidget(formCaption(QStringLiteral("中文名:"), line("a1"), true, top), row, 0);
    grid->addWidget(line("a1"), row, 1, 1, 2);
    grid->addWidget(a12, row++, 3);
    grid->addWidget(formCaption(QStringLiteral("英文名:"), line("a2"), false, top), row, 0);
    grid->addWidget(line("a2"), row++, 1, 1, 3);
    grid->addWidget(FormParts::phoneHint(top), row++, 1, 1, 3);
    // Part i goes to grid column i + 1 and takes its width from the same index: for 电话, a19 is 44
    // wide, a3 is 110 and a22 is 56. Two parts, as for 手机, leave column 3 empty; more than three
    // would read past the end of widths.
    auto phoneRow = [&](const QString &text, bool required, const QList<QLineEdit *> &parts, int r) {
        const int widths[] = {44, 110, 56};
        grid->addWidget(FormParts::phoneCaption(text, parts, required, top), r, 0);
        for (int i = 0; i < parts.size(); ++i) {
            parts[i]->setFixedWidth(widths[i]);
            grid->addWidget(parts[i], r, i + 1);
        }
    };
    phoneRow(QStringLiteral("电话:"), true, {line("a19"), line("a3"), line("a22")}, row++);
    phoneRow(QStringLiteral("传真:"), false, {line("a21"), line("a7"), line("a24")}, row++);
    phoneRow(QStringLiteral("手机:"), false, {line("a27"), line("a5")}, row++);
    grid->addWidget(formCaption(QStringLiteral("E-mail:"), line("a8"), false, top), row, 0);
    grid->addWidget(line("a8"), row++, 1, 1, 3);
    // The edit form rates in a drop-down inside this grid, while the new form gets buttons in a
    // box of their own further down. Both carry the object name a11.
    if (!isNew) {
        a11 = new QComboBox(top);
        a11->setObjectName(QStringLiteral("a11"));
        a11->setEditable(true);
        a11->setInsertPolicy(QComboBox::NoInsert);
        a11->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                       QStringLiteral("5")});
        grid->addWidget(formCaption(QStringLiteral("评级:"), a11, false, top), row, 0);
        grid->addWidget(a11, row++, 1);
    }
    grid->setRowStretch(row, 1);  // spare height below the last row

    // 所属
    auto *owner = new QGroupBox(QStringLiteral("所属"), top);
    auto *ownerGrid = new QGridLayout(owner);
    ownerGrid->setContentsMargins(6, 4, 6, 4);
    ownerGrid->setVerticalSpacing(3);
    // A null button leaves column 2 of that row empty, as for the company name in the edit form.
    auto listRow = [&](const QString &text, QWidget *field, QWidget *button, bool required, int r) {
        ownerGrid->addWidget(formCaption(text, field, required, top), r, 0);
        ownerGrid->addWidget(field, r, 1);
        if (button)
            ownerGrid->addWidget(button, r, 2);
    };
    // The company can be chosen for a new customer only; editing shows it as a framed label.
    // Either widget carries the object name a18.
    if (isNew) {
        company = new QComboBox(top);
        company->setObjectName(QStringLiteral("a18"));
        newCompany = new QToolButton(top);
        newCompany->setText(QStringLiteral("+"));
        newCompany->setObjectName(QStringLiteral("newCompany"));
        newCompany->setToolTip(QStringLiteral("新建公司"));
        newCompany->setAccessibleName(QStringLiteral("新建公司"));
        listRow(QStringLiteral("公司:"), company, newCompany, true, 0);
    } else {
        companyName = new QLabel(top);
        companyName->setObjectName(QStringLiteral("a18"));
        companyName->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        listRow(QStringLiteral("公司:"), companyName, nullptr, false, 0);
    }
    a13 = new QComboBox(top);
    a13->setObjectName(QStringLiteral("a13"));
    a26 = new QComboBox(top);
    a26->setObjectName(QStringLiteral("a26"));
    listRow(QStringLiteral("部门:"), a13, new LookupListButton(lookups, 1, top), false, 1);
    listRow(QStringLiteral("职务:"), a26, new LookupListButton(lookups, 2, top), false, 2);
    ownerGrid->setColumnStretch(1, 1);

    // 描述 and 评级
    auto *description = new QGroupBox(QStringLiteral("描述"), top);
    auto *descriptionLayout = new QVBoxLayout(description);
    descriptionLayout->setContentsMargins(6, 2, 6, 4);
    a17 = new PlainTextField(top);
    a17->setObjectName(QStringLiteral("a17"));
    a17->setMaxLength(250);
    a17->setAccessibleName(QStringLiteral("描述"));
    descriptionLayout->addWidget(a17);

    auto *right = new QVBoxLayout;
    right->addWidget(owner);
    if (isNew) {
        auto *grade = new QGroupBox(QStringLiteral("评级"), top);
        auto *gradeLayout = new QHBoxLayout(grade);
        gradeLayout->setContentsMargins(6, 2, 6, 2);
        rating = new RatingButtons(top);
        rating->setObjectName(QStringLiteral("a11"));
        gradeLayout->addWidget(rating);
        right->addWidget(grade);
    }
    // The stretch gives the description the height left over by 所属 and, in a new form, by 评级.
    right->addWidget(description, 1);

    auto *groups = new QHBoxLayout;
    groups->addWidget(basic, 0);
    groups->addLayout(right, 1);

    supplementButton = new QPushButton(QStringLiteral("补充信息..."), top);
    // Push buttons in a QDialog are auto-default, so Enter in a text field could otherwise press
    // this one and expand the form.
    supplementButton->setAutoDefault(false);
    // This layout stays empty here. The stretch in front of it pushes whatever the dialog adds to
    // the right edge.
    buttonArea = new QHBoxLayout;
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(supplementButton);
    buttons->addStretch();
    buttons->addLayout(buttonArea);

    auto *topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 6);
    topLayout->setSpacing(4);
    topLayout->addWidget(banner);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(8, 0, 8, 0);
    body->addLayout(groups, 1);
    body->addLayout(buttons);
    topLayout->addLayout(body, 1);

    // 填写客户补充信息, below the compact height.
    supplement = new QGroupBox(QStringLiteral("填写客户补充信息"), dialog);
    supplement->setObjectName(QStringLiteral("supplement"));
    // The group begins where the main area ends: top 336, width 640 - 16 = 624 and height 523 -
    // 336 - 8 = 179, which leaves 8 pixels free at both sides and at the bottom.
    supplement->setGeometry(8, CompactHeight, Width - 16, ExpandedHeight - CompactHeight - 8);
    auto *more = new QGridLayout(supplement);
    more->setVerticalSpacing(4);
    row = 0;
    // Unlike phoneRow, this puts the parts into a row layout of their own that spans columns 1 to
    // 3, so their fixed widths do not bind the columns shared by 邮编 and Q Q. The limit of three
    // parts is the same.
    auto moreRow = [&](const QString &text, const QList<QLineEdit *> &parts, int r) {
        const int widths[] = {44, 110, 56};
        more->addWidget(FormParts::phoneCaption(text, parts, false, supplement), r, 0);
        auto *h = new QHBoxLayout;
        for (int i = 0; i < parts.size(); ++i) {
            parts[i]->setFixedWidth(widths[i]);
            h->addWidget(parts[i]);
        }
        h->addStretch();
        more->addLayout(h, r, 1, 1, 3);
    };
    more->addWidget(FormParts::phoneHint(supplement), row++, 1, 1, 3);
    moreRow(QStringLiteral("电话2:"), {line("a20"), line("a4"), line("a23")}, row++);
    moreRow(QStringLiteral("手机2:"), {line("a28"), line("a6")}, row++);
    more->addWidget(formCaption(QStringLiteral("家庭地址:"), line("a15"), false, supplement), row, 0);
    more->addWidget(line("a15"), row++, 1, 1, 3);
    more->addWidget(formCaption(QStringLiteral("邮编:"), line("a16"), false, supplement), row, 0);
    more->addWidget(line("a16"), row, 1);
    more->addWidget(formCaption(QStringLiteral("Q Q:"), line("a10"), false, supplement), row, 2);
    more->addWidget(line("a10"), row++, 3);
    more->addWidget(formCaption(QStringLiteral("MSN:"), line("a9"), false, supplement), row, 0);
    more->addWidget(line("a9"), row++, 1, 1, 3);
    more->setColumnStretch(1, 1);
    more->setColumnStretch(3, 1);

    // The button only expands, so pressing it again changes nothing. The handler keeps a pointer
    // to this form, which must therefore stay at its address while the button can be clicked.
    QObject::connect(supplementButton, &QPushButton::clicked, dialog, [this] { setExpanded(true); });
    makeFixedWindow(dialog, QSize(Width, CompactHeight));
    // This comes last because it needs the supplement to exist: besides setting the compact size,
    // it disables the group.
    setExpanded(false);
}

void CustomerForm::setExpanded(bool expanded)
{
    m_dialog->setFixedSize(Width, expanded ? ExpandedHeight : CompactHeight);
    // Disabling goes with the height: it keeps Tab from moving the focus into fields that lie out
    // of sight.
    supplement->setEnabled(expanded);
}

// Each of the 20 one-line fields gets exactly one rule: digits for 15, no space and no digits for
// a1, and no space for the other four. A column added to the table in the constructor needs an
// entry here too, or it gets no filter.
void CustomerForm::installTypingRules()
{
    using KeyFilter::Rule;
    // These are the parts of the telephone, fax and mobile numbers, plus a10 (Q Q) and a16 (邮编).
    for (const char *c : {"a3", "a4", "a5", "a6", "a7", "a10", "a16", "a19", "a20", "a21", "a22", "a23", "a24",
                          "a27", "a28"})
        KeyFilter::install(line(QString::fromLatin1(c)), Rule::Digits);
    KeyFilter::install(line(QStringLiteral("a1")), Rule::NoSpaceNoDigits);
    for (const char *c : {"a2", "a8", "a15", "a9"})
        KeyFilter::install(line(QString::fromLatin1(c)), Rule::NoSpace);
    KeyFilter::install(a17, Rule::NoSpace);
}
