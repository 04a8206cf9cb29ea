#pragma once

#include <QByteArray>
#include <QString>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

struct evp_md_ctx_st;

// The SHA-256 of a file's bytes as they pass by once, on a thread of its own:
// the pass that reads, writes or packs a large file hands each chunk over and
// goes on with its own work on it meanwhile, so that the checksum costs no
// second reading of the file and little of the pass's own time. libcrypto
// computes it (with the processor's SHA instructions where there are some).
class FileHash {
public:
    FileHash();
    ~FileHash();
    FileHash(const FileHash &) = delete;
    FileHash &operator=(const FileHash &) = delete;

    // False with `error` set when libcrypto cannot compute it.
    bool isValid(QString *error) const;

    // Starts hashing `size` bytes at `data`, which stay unchanged until the
    // next call of add(), wait() or result().
    void add(const char *data, qint64 size);
    // Waits until the chunk given last is hashed.
    void wait();
    // The checksum of all chunks, in hexadecimal, once; empty when libcrypto
    // failed (isValid() then says why).
    QByteArray result();

private:
    void work();

    evp_md_ctx_st *m_context = nullptr;
    bool m_ok = false;
    QString m_error;
    std::mutex m_lock;
    std::condition_variable m_changed;
    const char *m_data = nullptr;
    qint64 m_size = 0;
    bool m_pending = false;
    bool m_stop = false;
    std::thread m_thread;
};
