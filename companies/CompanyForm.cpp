/*
 * Builds the input fields shared by both company dialogs and lays them out in the dialog passed
 * in. The constructor makes the fields first, because the layout steps look them up by column name
 * through line(). It then fills one grid downwards with a running row counter and stacks banner,
 * grid, description and two empty side grids in the dialog's layout. The kind of dialog changes
 * only the length limits and whether the company name can be edited.
 */
#include "companies/CompanyForm.h"

#include "lookups/LookupListButton.h"
#include "widgets/FormCaption.h"
#include "widgets/FormParts.h"
#include "widgets/Pictures.h"
#include "widgets/PlainTextField.h"

#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

CompanyForm::CompanyForm(LookupEditors &lookups, QDialog *dialog, Kind kind)
{
    const bool isNew = kind == Kind::New;
    // Column, limit in the new dialog, limit in the edit dialog (-1: none).
    const struct {
        const char *column;
        int newLimit;
        int editLimit;
    } fields[] = {
        {"c1", 150, 150}, {"c2", -1, 150}, {"c3", 50, 50}, {"c4", 190, 190}, {"c5", 10, 10},
        {"c6", 75, 75}, {"c8", -1, -1}, {"c11", 15, 15}, {"c12", 15, 15}, {"c14", 5, 5},
        {"c15", 5, 5}, {"c16", 8, 8},
    };
    // The column name is both the map key and the name given to the field. For c2 the limit is -1
    // in the new dialog and 150 in the edit dialog.
    for (const auto &f : fields)
        lines.insert(QString::fromLatin1(f.column),
                     FormParts::lineField(QString::fromLatin1(f.column), isNew ? f.newLimit : f.editLimit, dialog));
    // The key must be in the table above: operator[] on a missing one would insert a null pointer
    // and call through it.
    lines[QStringLiteral("c1")]->setReadOnly(!isNew);

    auto combo = [&](const char *name) {
        auto *box = new QComboBox(dialog);
        box->setObjectName(QString::fromLatin1(name));
        box->setMinimumWidth(120);
        return box;
    };
    c7 = combo("c7");
    c9 = combo("c9");
    c10 = combo("c10");
    c13 = new PlainTextField(dialog);
    c13->setObjectName(QStringLiteral("c13"));
    if (!isNew)
        c13->setMaxLength(200);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(6);
    // The lambdas below capture this counter by reference. The left field of a shared row passes
    // row, the right one row++, so the counter moves on once per grid row.
    int row = 0;
    // Puts the caption in column c and the field in c + 1: a span of 4 from column 0 covers
    // columns 1 to 4.
    auto add = [&](const QString &text, QWidget *field, int r, int c, int span = 1, bool required = false) {
        grid->addWidget(formCaption(text, field, required, dialog), r, c);
        grid->addWidget(field, r, c + 1, 1, span);
    };
    add(QStringLiteral("公司名称:"), line("c1"), row++, 0, 4, true);
    add(QStringLiteral("英文名称:"), line("c2"), row, 0);
    add(QStringLiteral("简称:"), line("c3"), row++, 2);
    add(QStringLiteral("地    址:"), line("c4"), row++, 0, 4);
    add(QStringLiteral("邮编:"), line("c5"), row, 0);
    add(QStringLiteral("网    站:"), line("c6"), row++, 2);
    grid->addWidget(FormParts::phoneHint(dialog), row++, 1, 1, 3);

    auto phoneRow = [&](const QString &text, bool required, const QList<QLineEdit *> &parts) {
        auto *box = new QHBoxLayout;
        box->setSpacing(4);
        // Widths go by position, so a row takes at most three parts; the third is the extension
        // and gets 转 before it.
        const int widths[] = {50, 140, 60};
        for (int i = 0; i < parts.size(); ++i) {
            parts[i]->setFixedWidth(widths[i]);
            if (i == 2)
                box->addWidget(new QLabel(QStringLiteral("转"), dialog));
            box->addWidget(parts[i]);
        }
        box->addStretch();
        grid->addWidget(FormParts::phoneCaption(text, parts, required, dialog), row, 0);
        grid->addLayout(box, row++, 1, 1, 4);
    };
    phoneRow(QStringLiteral("总    机:"), true, {line("c14"), line("c11")});
    phoneRow(QStringLiteral("传    真:"), false, {line("c15"), line("c12"), line("c16")});

    // Leaves the row counter to the caller, unlike phoneRow. The list number must belong to the
    // same lookup list as the box, as noted beside the fields in the header.
    auto listRow = [&](const QString &text, QComboBox *box, int list, int r, int c) {
        auto *h = new QHBoxLayout;
        h->setSpacing(2);
        h->addWidget(box, 1);
        h->addWidget(new LookupListButton(lookups, list, dialog));
        grid->addWidget(formCaption(text, box, false, dialog), r, c);
        grid->addLayout(h, r, c + 1);
    };
    listRow(QStringLiteral("所属行业:"), c9, 6, row, 0);
    listRow(QStringLiteral("销售规模:"), c10, 7, row++, 2);
    add(QStringLiteral("产    品:"), line("c8"), row, 0);
    listRow(QStringLiteral("关    系:"), c7, 8, row++, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    auto *description = new QGroupBox(QStringLiteral("描述"), dialog);
    auto *descriptionLayout = new QVBoxLayout(description);
    descriptionLayout->addWidget(c13);
    c13->setAccessibleName(QStringLiteral("描述"));

    // Both grids start empty and without a parent; adding them to the side column below gives them
    // their owner. The stretch between them keeps the rating at the top and the buttons at the
    // bottom.
    ratingArea = new QGridLayout;
    buttonArea = new QGridLayout;
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(description, 1);
    auto *side = new QVBoxLayout;
    side->addLayout(ratingArea);
    side->addStretch();
    side->addLayout(buttonArea);
    bottom->addLayout(side);

    auto *banner = new QLabel(dialog);
    banner->setObjectName(QStringLiteral("banner"));
    banner->setPixmap(Pictures::pixmap(QStringLiteral(":/icons/banner_company.svg")));
    banner->setFixedHeight(40);

    // This becomes the dialog's own layout, so the dialog must not have one yet. Its zero side
    // margins let the banner reach the edges, while the body brings its own.
    auto *layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(banner);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(10, 4, 10, 0);
    body->addLayout(grid);
    body->addLayout(bottom, 1);
    layout->addLayout(body, 1);
}
