#pragma once

#include <QDialog>

struct Forms;
class QStackedWidget;

// The quick-start guide "快速入门": six pages of pictures, one visible at a
// time, paged with "下一步" and closed with "完 成" on the last page. It has
// no close box; it opens on page 1 every time.
class Ta_gour : public QDialog {
    Q_OBJECT
public:
    explicit Ta_gour(Forms &forms, QWidget *parent = nullptr);

    static constexpr int PageCount = 6;
    // The visible page, 1 to 6.
    int currentPage() const;

    void setVisible(bool visible) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QWidget *picturePage(int number, const QString &description);
    QWidget *lastPage();
    void showPage(int number);

    Forms &m_forms;
    QStackedWidget *m_pages;
};
