/*
 * Hashes chunks on one worker thread, fed through a single slot: m_data, m_size and m_pending,
 * guarded by m_lock. add() waits until the slot is free, fills it and wakes work(), which hashes
 * the chunk and clears m_pending. result() waits once more before it finishes the digest.
 */
#include "backup/FileHash.h"

#include <openssl/err.h>
#include <openssl/evp.h>

namespace {

QString libcryptoError()
{
    char text[256] = {};
    ERR_error_string_n(ERR_get_error(), text, sizeof text);
    return QString::fromLatin1(text);
}

} // namespace

FileHash::FileHash()
    : m_context(EVP_MD_CTX_new())
{
    m_ok = m_context && EVP_DigestInit_ex(m_context, EVP_sha256(), nullptr) == 1;
    if (!m_ok)
        m_error = libcryptoError();
    // Started last, since work() uses the context and m_ok set above.
    m_thread = std::thread([this] { work(); });
}

FileHash::~FileHash()
{
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_stop = true;
    }
    m_changed.notify_all();
    // Joined before the context is freed, because work() may still be hashing with it; a chunk not
    // yet begun is dropped.
    m_thread.join();
    EVP_MD_CTX_free(m_context);
}

bool FileHash::isValid(QString *error) const
{
    if (!m_ok && error)
        *error = m_error;
    return m_ok;
}

void FileHash::add(const char *data, qint64 size)
{
    wait();
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_data = data;
        m_size = size;
        m_pending = true;
    }
    m_changed.notify_all();
}

void FileHash::wait()
{
    std::unique_lock<std::mutex> hold(m_lock);
    m_changed.wait(hold, [this] { return !m_pending; });
}

QByteArray FileHash::result()
{
    wait();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!m_ok || EVP_DigestFinal_ex(m_context, digest, &length) != 1) {
        if (m_ok)
            m_error = libcryptoError();
        m_ok = false;
        return {};
    }
    return QByteArray(reinterpret_cast<const char *>(digest), int(length)).toHex();
}

void FileHash::work()
{
    for (;;) {
        std::unique_lock<std::mutex> hold(m_lock);
        m_changed.wait(hold, [this] { return m_pending || m_stop; });
        if (m_stop)
            return;
        const char *data = m_data;
        const qint64 size = m_size;
        hold.unlock();
        // Hashed without the lock: m_pending is still true, so add() and result() stay in wait()
        // and touch neither the chunk nor m_ok.
        if (m_ok && EVP_DigestUpdate(m_context, data, size_t(size)) != 1) {
            m_error = libcryptoError();
            m_ok = false;
        }
        hold.lock();
        m_pending = false;
        hold.unlock();
        m_changed.notify_all();
    }
}
