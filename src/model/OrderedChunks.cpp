/*
 * Builds a numbered series of byte chunks, possibly on several worker threads, and hands them to
 * the consumer on the calling thread strictly in index order. Workers claim indexes from a shared
 * atomic counter, wait until their index lies within a window ahead of the last chunk taken, and
 * store each result in that index's slot. The caller waits for each slot in turn, moves its bytes
 * out and advances the window. The first exception stops the run and is rethrown after every
 * worker has been joined.
 */
#include "OrderedChunks.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// The machine is shared with the user's other programs.
constexpr unsigned kMostThreads = 4;

struct Shared
{
    struct Slot
    {
        QByteArray bytes;
        bool ready = false;
    };

    Shared(int count, int ahead) : chunks(size_t(count)), ahead(ahead) {}

    std::vector<Slot> chunks;
    // Chunks a worker may start beyond the one the caller waits for.
    const int ahead;
    std::mutex mutex;
    // A chunk became ready, the caller took one, or the run stops.
    std::condition_variable changed;
    std::atomic<int> next{0};
    // Chunks handed to the caller; guarded by mutex.
    int taken = 0;
    bool stop = false;
    std::exception_ptr error;

    void fail(std::exception_ptr e)
    {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            if (!error)
                error = e;
            stop = true;
        }
        changed.notify_all();
    }

    void finish()
    {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            stop = true;
        }
        changed.notify_all();
    }

    // Waits until chunk index may be built without running too far ahead
    // of the caller; false when the run stops.
    bool mayBuild(int index)
    {
        std::unique_lock<std::mutex> lock(mutex);
        // With ahead at 8 and nothing taken yet, only indexes 0 to 7 may be built, which bounds
        // how many chunks are held at once.
        changed.wait(lock, [&] { return stop || index < taken + ahead; });
        return !stop;
    }
};

void work(Shared &shared, const OrderedChunks::Build &build)
{
    const int count = int(shared.chunks.size());
    for (;;) {
        const int index = shared.next.fetch_add(1);
        if (index >= count || !shared.mayBuild(index))
            return;
        try {
            QByteArray bytes = build(index);
            {
                const std::lock_guard<std::mutex> lock(shared.mutex);
                shared.chunks[size_t(index)].bytes = std::move(bytes);
                shared.chunks[size_t(index)].ready = true;
            }
            shared.changed.notify_all();
        } catch (...) {
            shared.fail(std::current_exception());
            return;
        }
    }
}

} // namespace

int OrderedChunks::threadsFor(int count)
{
    if (count <= 1)
        return 1;
    // hardware_concurrency may report 0, so at least one thread is counted; for example, 16 cores
    // and 3 chunks give 3 threads.
    const unsigned available = std::max(1u, std::thread::hardware_concurrency());
    return int(std::min({available, kMostThreads, unsigned(count)}));
}

int OrderedChunks::mostInFlight(int threads)
{
    return threads <= 1 ? 1 : 2 * threads;
}

bool OrderedChunks::run(int count, int threads, const Build &build, const Consume &consume)
{
    // With one thread or one chunk, everything runs on the caller's thread, and an exception from
    // a build leaves directly.
    if (threads <= 1 || count <= 1) {
        for (int i = 0; i < count; ++i) {
            if (!consume(i, build(i)))
                return false;
        }
        return true;
    }

    Shared shared(count, mostInFlight(threads));
    std::vector<std::thread> workers;
    workers.reserve(size_t(threads));
    bool ok = true;
    try {
        for (int t = 0; t < threads; ++t)
            workers.emplace_back(work, std::ref(shared), std::cref(build));
        for (int i = 0; i < count && ok; ++i) {
            QByteArray bytes;
            {
                std::unique_lock<std::mutex> lock(shared.mutex);
                Shared::Slot &slot = shared.chunks[size_t(i)];
                shared.changed.wait(lock, [&] { return slot.ready || shared.error; });
                // The caller was woken by an error while this slot was still empty, so it stops
                // consuming.
                if (!slot.ready)
                    break;
                bytes = std::move(slot.bytes);
                shared.taken = i + 1;
            }
            shared.changed.notify_all();
            ok = consume(i, std::move(bytes));
        }
    } catch (...) {
        shared.fail(std::current_exception());
    }
    // Setting stop makes workers that are blocked in mayBuild, or that have finished their current
    // chunk, return before the joins; this also ends the run after consume returns false or the
    // caller records an exception.
    shared.finish();
    for (std::thread &worker : workers)
        worker.join();
    if (shared.error)
        std::rethrow_exception(shared.error);
    return ok;
}
