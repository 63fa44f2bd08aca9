"""Single-point mutants of C++ source lines: each one changes one thing in one line.

- a comparison: == and != swap, < and <= swap, > and >= swap (operators written with a space
  on either side, so that template brackets and shifts are left alone);
- an integer constant: n becomes n + 1;
- a condition: the condition of an if or while, or of a ?: whose condition is a name or call,
  is negated; && and || swap; true and false swap;
- a statement that changes the board or the game's state is dropped.

A mutant is named by its file, the line's code as written and the line's code mutated, so that
its name survives edits elsewhere in the file; a line written twice is told apart by its place."""
import re
from dataclasses import dataclass

COMPARISON_SWAP = {"==": "!=", "!=": "==", "<": "<=", "<=": "<", ">": ">=", ">=": ">"}
COMPARISON = re.compile(r"(?<=\s)(==|!=|<=|>=|<|>)(?=\s)")
INTEGER = re.compile(r"(?<![\w.'])(\d+)(?![\w.'])")
LOGICAL = re.compile(r"(?<=\s)(&&|\|\|)(?=\s)")
BOOLEAN = re.compile(r"\b(true|false)\b")
CONDITION_START = re.compile(r"\b(if|while) \(")
TERNARY = re.compile(r" \? ")

# Statements that write the board, the game's state or what a scoring function returns.
CHANGES = re.compile(
    r"^(board_?\.|state_\.|controls_\[|changed_?\.|field = |current\.assign|quitRequested_ = |"
    r"quitHandler_\(|result\.length = |s\.\w+ = |\+\+steps|thrownAny = |(sum|total|upperTotal) \+= |"
    r"usedFlag\(|std::sort\(state_|(tyhjaksi|onko|kuutosiksi|vuoro|checkGameEnd|writeSuggestions|"
    r"colourSheetFor|holdOrRelease|scoreCell|throwDice|newGame|quit|choosePlayerCount|setText)\()")


@dataclass(frozen=True)
class Mutant:
    file: str
    line: int  # 1-based
    original: str  # the line's code, without its indentation
    mutated: str
    kind: str

    def key(self):
        return (self.file, self.original, self.mutated)

    def describe(self):
        return f"{self.file}:{self.line}: {self.kind}: {self.original}  ->  {self.mutated}"


def mask(line):
    """The line with its comment and the insides of its string and character literals blanked,
    so that the patterns above see only code."""
    out = []
    quote = None
    i = 0
    while i < len(line):
        c = line[i]
        if quote:
            if c == "\\":
                out.append("  ")
                i += 2
                continue
            out.append(c if c == quote else " ")
            if c == quote:
                quote = None
        elif c in "\"'":
            quote = c
            out.append(c)
        elif line.startswith("//", i):
            out.append(" " * (len(line) - i))
            break
        else:
            out.append(c)
        i += 1
    return "".join(out)[: len(line)]


def matching_paren(code, open_at):
    depth = 0
    for i in range(open_at, len(code)):
        if code[i] == "(":
            depth += 1
        elif code[i] == ")":
            depth -= 1
            if depth == 0:
                return i
    return None


def ternary_condition(code, question_at):
    """Where the condition of the ?: at question_at begins, if it is a name or a call (a
    comparison there is mutated as a comparison instead)."""
    end = question_at
    start = end
    if code[start - 1] == ")":
        depth = 0
        for i in range(end - 1, -1, -1):
            depth += {")": 1, "(": -1}.get(code[i], 0)
            if depth == 0:
                start = i
                break
    while start > 0 and (code[start - 1].isalnum() or code[start - 1] in "_.:"):
        start -= 1
    if start == end or not (code[start].isalpha() or code[start] in "_("):
        return None
    before = code[:start].rstrip()
    return start if before.endswith(("return", "=", "(")) else None


def line_mutants(code):
    """(kind, mutated line) for every mutant of one line of code."""
    masked = mask(code)
    stripped = masked.strip()
    if not stripped or stripped.startswith(("#", "static_assert", "namespace", "}")):
        return
    for m in COMPARISON.finditer(masked):
        yield "comparison", code[: m.start()] + COMPARISON_SWAP[m.group(1)] + code[m.end():]
    for m in INTEGER.finditer(masked):
        yield "constant", code[: m.start()] + str(int(m.group(1)) + 1) + code[m.end():]
    for m in LOGICAL.finditer(masked):
        swapped = "||" if m.group(1) == "&&" else "&&"
        yield "condition", code[: m.start()] + swapped + code[m.end():]
    for m in BOOLEAN.finditer(masked):
        swapped = "false" if m.group(1) == "true" else "true"
        yield "condition", code[: m.start()] + swapped + code[m.end():]
    for m in CONDITION_START.finditer(masked):
        close = matching_paren(masked, m.end() - 1)
        if close is not None:
            yield "condition", code[: m.end()] + "!(" + code[m.end(): close] + ")" + code[close:]
    for m in TERNARY.finditer(masked):
        start = ternary_condition(masked, m.start())
        if start is not None:
            yield "condition", code[:start] + "!(" + code[start: m.start()] + ")" + code[m.start():]
    body = stripped
    if (body.endswith(";") and CHANGES.match(body) and body.count("(") == body.count(")")
            and body.count("{") == body.count("}")):
        indent = code[: len(code) - len(code.lstrip())]
        yield "statement", indent + "{}"


def file_mutants(path, text):
    """(mutant, mutated line) for every mutant of a file. A line whose code is written more than
    once in the file is told apart by its place among them: "(#2)" after the code is the second."""
    lines = text.split("\n")
    written = {}
    for code in lines:
        written[code.strip()] = written.get(code.strip(), 0) + 1
    seen = {}
    for number, code in enumerate(lines, 1):
        name = code.strip()
        seen[name] = seen.get(name, 0) + 1
        if written[name] > 1:
            name += f"  (#{seen[name]})"
        for kind, mutated in line_mutants(code):
            yield Mutant(path, number, name, mutated.strip(), kind), mutated
