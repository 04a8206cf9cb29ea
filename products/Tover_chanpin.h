#pragma once

#include <QDialog>
#include <QHash>

class QLabel;
class QPlainTextEdit;
class RecordSet;

// The "产品详细信息" window: one product, read-only.
class Tover_chanpin : public QDialog {
    Q_OBJECT
public:
    explicit Tover_chanpin(QWidget *parent = nullptr);

    // Takes the texts of the current row of `products` (o1 ... o11).
    void setProduct(const RecordSet &products);
    QString shownText(const QString &column) const;

private:
    QHash<QString, QLabel *> m_values;
    QPlainTextEdit *m_description;
};
