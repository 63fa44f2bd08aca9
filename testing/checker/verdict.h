#pragma once

#include "board/board.h"
#include "testing/checker/finding.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace dolmix::check {

// Collects the first broken promise of one observation; later ones would only repeat its cause.
class Verdict {
public:
    bool failed() const { return finding_.has_value(); }

    // The message is built only when the promise is broken, so checking stays cheap.
    template <typename Describe>
    bool require(bool holds, std::string_view rule, Describe&& describeFault)
    {
        if (holds || finding_)
            return holds;
        finding_ = Finding{std::string(rule), std::forward<Describe>(describeFault)(), {}};
        return false;
    }

    // As require, and names the control whose text shows the fault.
    template <typename Describe>
    bool requireText(bool holds, std::string_view rule, const Board& board, ControlId control, Describe&& describeFault)
    {
        if (holds || finding_)
            return holds;
        require(false, rule, std::forward<Describe>(describeFault));
        show(board, control, ShownValue::Property::Text);
        return false;
    }

    template <typename Describe>
    bool requireShown(bool holds, std::string_view rule, const Board& board, ControlId control,
                      ShownValue::Property property, Describe&& describeFault)
    {
        if (holds || finding_)
            return holds;
        require(false, rule, std::forward<Describe>(describeFault));
        show(board, control, property);
        return false;
    }

    void show(const Board& board, ControlId control, ShownValue::Property property);
    std::optional<Finding> take() { return std::exchange(finding_, std::nullopt); }

private:
    std::optional<Finding> finding_;
};

}  // namespace dolmix::check
