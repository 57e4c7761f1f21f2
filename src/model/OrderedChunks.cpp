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

    explicit Shared(int count) : chunks(size_t(count)) {}

    std::vector<Slot> chunks;
    std::mutex mutex;
    std::condition_variable readyChanged;
    std::atomic<int> next{0};
    std::atomic<bool> stop{false};
    std::exception_ptr error;

    void fail(std::exception_ptr e)
    {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            if (!error)
                error = e;
        }
        stop = true;
        readyChanged.notify_all();
    }
};

void work(Shared &shared, const OrderedChunks::Build &build)
{
    const int count = int(shared.chunks.size());
    while (!shared.stop) {
        const int index = shared.next.fetch_add(1);
        if (index >= count)
            return;
        try {
            QByteArray bytes = build(index);
            {
                const std::lock_guard<std::mutex> lock(shared.mutex);
                shared.chunks[size_t(index)].bytes = std::move(bytes);
                shared.chunks[size_t(index)].ready = true;
            }
            shared.readyChanged.notify_all();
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
    const unsigned available = std::max(1u, std::thread::hardware_concurrency());
    return int(std::min({available, kMostThreads, unsigned(count)}));
}

bool OrderedChunks::run(int count, int threads, const Build &build, const Consume &consume)
{
    if (threads <= 1 || count <= 1) {
        for (int i = 0; i < count; ++i) {
            if (!consume(i, build(i)))
                return false;
        }
        return true;
    }

    Shared shared(count);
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
                shared.readyChanged.wait(lock, [&] { return slot.ready || shared.error; });
                if (!slot.ready)
                    break;
                bytes = std::move(slot.bytes);
            }
            ok = consume(i, std::move(bytes));
        }
    } catch (...) {
        shared.fail(std::current_exception());
    }
    shared.stop = true;
    for (std::thread &worker : workers)
        worker.join();
    if (shared.error)
        std::rethrow_exception(shared.error);
    return ok;
}
