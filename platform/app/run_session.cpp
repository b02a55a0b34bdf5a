/*
 * Ties the optional parts of a run (script, random player, input record, state trace) to a front
 * end's frame loop. The constructor sets up those that the options name. A frame then goes
 * startFrame, applyInput, the caller's step of the world, endFrame; finish comes once after the
 * last frame. World and options are kept by reference, so both must outlive the session.
 */
#include "platform/app/run_session.hpp"

#include <cstdio>
#include <stdexcept>

#include "platform/scene/state_hash.hpp"
#include "platform/scene/world.hpp"

namespace platform::app {

namespace {
void openForWriting(std::ofstream& file, const std::string& path, const char* what) {
    file.open(path, std::ios::out | std::ios::trunc);
    if (!file) throw std::runtime_error(path + ": cannot write the " + what);
}
}  // namespace

RunSession::RunSession(World& world, const Options& options)
    : world_(world), options_(options), controls_(world, ControlMap::ofAssets(world.assetRoot())) {
    if (!options.inputScript.empty()) script_ = ScriptedInput::load(options.inputScript);
    if (options.monkey) monkey_.emplace(*options.monkey);
    if (!options.record.empty()) {
        openForWriting(recordFile_, options.record, "input record");
        // The header is written before the controls get the stream, so it stands ahead of the
        // recorded input.
        recordFile_ << "# fivedays input, frame time " << options.frameTime << " s, scene '" << world.sceneName()
                    << "'";
        if (options.seed) recordFile_ << ", seed " << *options.seed << " (replay with --seed " << *options.seed << ")";
        recordFile_ << "\n";
        controls_.recordTo(&recordFile_);
    }
    if (!options.trace.empty()) {
        openForWriting(traceFile_, options.trace, "trace");
        trace_.emplace(world, traceFile_, options.traceEvery);
    }
}

void RunSession::startFrame(int frame) {
    controls_.setFrame(frame);
}

void RunSession::applyInput(int frame) {
    script_.apply(frame, controls_);
    if (monkey_) monkey_->apply(frame, world_, controls_);
}

void RunSession::endFrame(int framesDone) {
    if (trace_) trace_->afterFrame(framesDone);
}

void RunSession::finish() {
    recordFile_.flush();
    if (options_.stateHash) std::printf("state hash %s\n", hashText(stateHash(world_)).c_str());
    if (!options_.stateListing.empty()) {
        std::ofstream out(options_.stateListing);
        writeStateListing(world_, out);
        // A failed open leaves the stream failed through the writing, so this one check reports it
        // too; the exit code stays as it is.
        if (!out) std::fprintf(stderr, "fivedays: %s: cannot write the state listing\n", options_.stateListing.c_str());
    }
}

}  // namespace platform::app
