#pragma once

#include <QByteArray>

#include <functional>

// Builds numbered chunks of bytes on a few worker threads and hands them to
// the calling thread in their order, each as soon as it and those before it
// are ready, so that writing the finished ones overlaps building the rest.
// The workers run at most mostInFlight() chunks ahead of the caller, so a
// run holds a few chunks at a time however many there are.
class OrderedChunks
{
public:
    // Runs on the workers at the same time: may only read shared data.
    using Build = std::function<QByteArray(int index)>;
    // Runs on the calling thread; false stops the run.
    using Consume = std::function<bool(int index, QByteArray bytes)>;

    // Whether every chunk was built and consumed. With one thread (or one
    // chunk) everything runs on the calling thread. An exception of a build
    // or a consume reaches the caller once every worker has stopped.
    static bool run(int count, int threads, const Build &build, const Consume &consume);

    // Worker threads for a run that builds count chunks: none for one.
    static int threadsFor(int count);
    // Chunks built or being built, not yet taken by the caller, at most.
    static int mostInFlight(int threads);
};
