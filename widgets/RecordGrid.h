#pragma once

#include <QStringList>
#include <QTableView>

class RecordSet;

// A grid over a shared record set: its highlighted row is the record set's
// current row, both ways. Shows the named columns in the order given.
class RecordGrid : public QTableView {
    Q_OBJECT
public:
    explicit RecordGrid(QWidget *parent = nullptr);

    void setRecordSet(RecordSet *records, const QStringList &shownColumns = {});
    RecordSet *recordSet() const { return m_records; }
    // Column of the record set under grid column `visual` (for delegates).
    QString columnAt(int logical) const;

    // The mouse wheel steps the current record by one instead of scrolling.
    void setWheelStepping(bool on);
    bool wheelStepping() const { return m_wheelStepping; }

    // Hands the text of an open cell editor to the record set.
    void commitEditing();
    // The open cell editor, if a cell is being edited.
    QWidget *cellEditor() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void applyColumns();
    void renewRowHeader();
    void followCurrentRow(int row);

    RecordSet *m_records = nullptr;
    QStringList m_shown;
    bool m_wheelStepping = false;
    bool m_syncing = false;
};
