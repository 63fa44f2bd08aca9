/*
 * Plays parsed steps as a run of scenarios on one back end, each opened by a scenario step that
 * restarts the game with a cleared draw queue. Run holds the current scenario and the tally; a
 * scenario's first failure prints one line, and its later steps are skipped up to the next
 * scenario line. ScenarioError and any other exception from the game are caught per step and
 * counted as failures. runFiles gives each file its own Run on the same back end and sums the
 * tallies.
 */
#include "testing/scenario/runner.h"

#include <fstream>
#include <optional>
#include <ostream>

namespace dolmix::scenario {

namespace {

class Run {
public:
    Run(const std::string& fileName, Backend& backend, std::ostream& out)
        : fileName_(fileName), backend_(backend), out_(out)
    {
    }

    void play(const std::vector<Step>& steps)
    {
        for (const Step& step : steps) {
            if (step.verb == Verb::Scenario) {
                begin(step);
                continue;
            }
            // A step before any scenario line gets a scenario of its own that fails at once, so
            // the steps after it are skipped up to the first scenario line.
            if (!current_) {
                current_ = Current{"(before the first scenario)", step.line};
                fail(step.line, "a command before the first scenario line");
            }
            if (current_->failed)
                continue;
            // lastLine is where finish reports leftover draws.
            current_->lastLine = step.line;
            try {
                execute(step);
            } catch (const ScenarioError& error) {
                fail(step.line, error.what());
            } catch (const std::exception& error) {
                fail(step.line, std::string("the game threw: ") + error.what());
            }
        }
        finish();
    }

    Tally tally() const { return tally_; }

private:
    struct Current {
        std::string title;
        int lastLine = 0;
        bool failed = false;
    };

    void begin(const Step& step)
    {
        // The scenario before is closed first, so its leftover draws are counted before the queue
        // is cleared.
        finish();
        current_ = Current{step.word, step.line};
        random_.clear();
        try {
            backend_.startGame(random_);
        } catch (const std::exception& error) {
            // A game that cannot start fails the scenario, and its steps are skipped.
            fail(step.line, std::string("could not start the game: ") + error.what());
        }
    }

    void finish()
    {
        if (!current_)
            return;
        // Draws queued but never used fail a scenario that had passed; a failed one gets no second
        // message.
        if (!current_->failed && random_.queued() > 0)
            fail(current_->lastLine,
                 std::to_string(random_.queued()) + " draws still queued when the scenario ends");
        (current_->failed ? tally_.failed : tally_.passed) += 1;
        current_.reset();
    }

    void fail(int line, const std::string& message)
    {
        // Expects current_ to be set; play and begin set it before calling.
        out_ << fileName_ << ':' << line << ": scenario " << current_->title << ": " << message << '\n';
        current_->failed = true;
    }

    void execute(const Step& step)
    {
        switch (step.verb) {
        case Verb::Invalid:
            throw ScenarioError(step.word);
        case Verb::Roll:
        case Verb::Draw:
            for (const double r : step.draws)
                random_.push(r);
            return;
        case Verb::Click:
            backend_.click(step.control);
            break;
        case Verb::Key:
            // The parser makes a Key step only from a name keyNamed knows, so the lookup holds a
            // value here.
            backend_.pressKey(*keyNamed(step.word));
            break;
        case Verb::Expect:
            check(step);
            return;
        case Verb::ExpectQuit: {
            const bool quit = backend_.quitRequested();
            if (quit != step.flag)
                fail(step.line, std::string("expected quit ") + (step.flag ? "1" : "0") + ", got " + (quit ? "1" : "0"));
            return;
        }
        case Verb::Scenario:
            return;
        }
        // Only clicks and keys get here; roll, draw and expect return early, as they take no draw.
        if (random_.takeExhausted())
            throw ScenarioError("random source exhausted");
    }

    void check(const Step& step)
    {
        const std::string subject = std::string(nameOf(step.control)) + " " + std::string(propertyName(step.property));
        std::string expected;
        std::string got;
        switch (step.property) {
        case Property::Text:
        case Property::Says: {
            const std::string actual =
                step.property == Property::Text ? backend_.text(step.control) : backend_.says(step.control);
            if (actual == step.word)
                return;
            expected = quoted(step.word);
            got = quoted(actual);
            break;
        }
        case Property::Fore:
        case Property::Back: {
            const Colour actual = backend_.colour(step.control, step.property);
            // Both colours go through resolve first, so a role in the file is compared by what it
            // resolves to.
            if (resolve(actual) == resolve(step.colour))
                return;
            expected = colourText(step.colour);
            got = colourText(actual);
            break;
        }
        // Visible, Enabled, Selected and Focus, all read as flags.
        default: {
            const bool actual = backend_.flag(step.control, step.property);
            if (actual == step.flag)
                return;
            expected = step.flag ? "1" : "0";
            got = actual ? "1" : "0";
            break;
        }
        }
        fail(step.line, "expected " + subject + " " + expected + ", got " + got);
    }

    const std::string& fileName_;
    Backend& backend_;
    std::ostream& out_;
    QueuedRandom random_;
    std::optional<Current> current_;
    Tally tally_;
};

}  // namespace

Tally runScript(const std::string& fileName, const std::vector<Step>& steps, Backend& backend, std::ostream& out)
{
    Run run(fileName, backend, out);
    run.play(steps);
    return run.tally();
}

Tally runFiles(const std::vector<std::string>& files, Backend& backend, std::ostream& out)
{
    Tally total;
    for (const std::string& file : files) {
        // Binary mode passes carriage returns through, and splitWords treats them as blanks.
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            out << file << ":0: cannot open the file\n";
            ++total.failed;
            continue;
        }
        const Tally tally = runScript(file, parseScript(in), backend, out);
        total.passed += tally.passed;
        total.failed += tally.failed;
    }
    return total;
}

int reportTally(const Tally& tally, std::ostream& out)
{
    out << tally.passed << " passed, " << tally.failed << " failed" << std::endl;
    // A run where nothing passed also gives 1.
    return tally.failed == 0 && tally.passed > 0 ? 0 : 1;
}

}  // namespace dolmix::scenario
