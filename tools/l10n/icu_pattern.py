"""Reads the message texts of the catalogues: ICU MessageFormat patterns (simple
arguments, plural and select), with ICU's apostrophe quoting, and writes them
back in the form the application formats at run time.

A text without any "{" is a constant and is never parsed: it is shown exactly as
written, apostrophes included.
"""
import re
from dataclasses import dataclass, field

PLURAL_KEYWORDS = ("zero", "one", "two", "few", "many", "other")
NAME = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")
SELECTOR_NUMBER = re.compile(r"=(\d+)")


class PatternError(ValueError):
    """A text that is not a pattern this catalogue accepts."""


@dataclass
class Text:
    text: str


@dataclass
class Argument:
    name: str


@dataclass
class Pound:
    """The count of the enclosing plural, written where "#" stands."""


@dataclass
class Choice:
    name: str
    kind: str  # "plural" or "select"
    branches: list = field(default_factory=list)  # (selector, nodes)


class _Reader:
    def __init__(self, text):
        self.text = text
        self.at = 0

    def fail(self, what):
        raise PatternError(f"{what} at character {self.at} of {self.text!r}")

    def peek(self, offset=0):
        index = self.at + offset
        return self.text[index] if index < len(self.text) else ""

    def skip_space(self):
        while self.peek().isspace():
            self.at += 1

    def name(self):
        match = NAME.match(self.text, self.at)
        if not match:
            self.fail("expected a name")
        self.at = match.end()
        return match.group()

    def message(self, in_plural):
        """Nodes up to the end of the text or an unmatched "}" (left unread)."""
        nodes = []
        literal = []

        def flush():
            if literal:
                nodes.append(Text("".join(literal)))
                literal.clear()

        while self.at < len(self.text):
            c = self.peek()
            if c == "'":
                following = self.peek(1)
                if following == "'":
                    literal.append("'")
                    self.at += 2
                elif following in ("{", "}") or (following == "#" and in_plural):
                    self.at += 1
                    while self.at < len(self.text):
                        if self.peek() == "'":
                            if self.peek(1) == "'":
                                literal.append("'")
                                self.at += 2
                                continue
                            self.at += 1
                            break
                        literal.append(self.peek())
                        self.at += 1
                else:
                    literal.append("'")
                    self.at += 1
            elif c == "{":
                flush()
                self.at += 1
                nodes.append(self.argument())
            elif c == "}":
                break
            elif c == "#" and in_plural:
                flush()
                nodes.append(Pound())
                self.at += 1
            else:
                literal.append(c)
                self.at += 1
        flush()
        return nodes

    def argument(self):
        self.skip_space()
        name = self.name()
        if "__" in name:
            self.fail("a placeholder name may not hold two underscores in a row")
        self.skip_space()
        if self.peek() == "}":
            self.at += 1
            return Argument(name)
        if self.peek() != ",":
            self.fail("expected \",\" or \"}\"")
        self.at += 1
        self.skip_space()
        kind = self.name()
        if kind not in ("plural", "select"):
            self.fail(f"unsupported argument type {kind!r} (plural and select only)")
        self.skip_space()
        if self.peek() != ",":
            self.fail("expected \",\"")
        self.at += 1
        choice = Choice(name, kind)
        seen = set()
        while True:
            self.skip_space()
            if self.peek() == "}":
                self.at += 1
                break
            if self.text.startswith("offset:", self.at):
                self.fail("plural offsets are not used in the catalogues")
            number = SELECTOR_NUMBER.match(self.text, self.at)
            if number and kind == "plural":
                selector = number.group()
                self.at = number.end()
            else:
                selector = self.name()
                if kind == "plural" and selector not in PLURAL_KEYWORDS:
                    self.fail(f"unknown plural keyword {selector!r}")
            if selector in seen:
                self.fail(f"selector {selector!r} given twice")
            seen.add(selector)
            self.skip_space()
            if self.peek() != "{":
                self.fail("expected \"{\" after a selector")
            self.at += 1
            nodes = self.message(in_plural=kind == "plural")
            if self.peek() != "}":
                self.fail("unclosed branch")
            self.at += 1
            choice.branches.append((selector, nodes))
        if "other" not in seen:
            self.fail(f"{kind} of {name!r} has no \"other\" form")
        return choice


def parse(text):
    """The nodes of a pattern. Raises PatternError for a text that is not one."""
    reader = _Reader(text)
    nodes = reader.message(in_plural=False)
    if reader.at != len(text):
        reader.fail("unmatched \"}\"")
    return nodes


def is_constant(text):
    return "{" not in text


def placeholders(nodes, found=None):
    """Placeholder name -> "plural", "select" or "text", in order of first use."""
    found = {} if found is None else found
    for node in nodes:
        if isinstance(node, Argument):
            found.setdefault(node.name, "text")
        elif isinstance(node, Choice):
            if found.get(node.name, "text") == "text":
                found[node.name] = node.kind
            for _, branch in node.branches:
                placeholders(branch, found)
    return found


def _quote(text, in_plural):
    """Literal text written as ICU reads it back: apostrophes doubled, and each run of
    syntax characters quoted from its first character (a quote that does not start
    right before a syntax character would be an apostrophe of its own)."""
    specials = "{}#" if in_plural else "{}"
    out = []
    i = 0
    while i < len(text):
        if text[i] not in specials:
            out.append("''" if text[i] == "'" else text[i])
            i += 1
            continue
        out.append("'")
        while i < len(text) and (text[i] in specials or text[i] == "'"):
            out.append("''" if text[i] == "'" else text[i])
            i += 1
        out.append("'")
    return "".join(out)


def runtime_pattern(nodes, counted, plural=None):
    """The pattern the application formats: counted placeholders are shown
    through their "<name>__text" digits, and a zero, one or two form also
    answers the exact count 0, 1 or 2."""
    out = []
    for node in nodes:
        if isinstance(node, Text):
            out.append(_quote(node.text, plural is not None))
        elif isinstance(node, Argument):
            out.append("{" + node.name + ("__text" if node.name in counted else "") + "}")
        elif isinstance(node, Pound):
            out.append("{" + plural + "__text}")
        else:
            branches = list(node.branches)
            if node.kind == "plural":
                given = dict(branches)
                exact = [(number, given[keyword]) for number, keyword in (("=0", "zero"), ("=1", "one"), ("=2", "two"))
                         if keyword in given and number not in given]
                branches = exact + branches
            # "#" stands for the count only directly inside a plural's branches.
            inner = node.name if node.kind == "plural" else None
            parts = [selector + "{" + runtime_pattern(branch, counted, inner) + "}" for selector, branch in branches]
            out.append("{" + node.name + ", " + node.kind + ", " + " ".join(parts) + "}")
    return "".join(out)
