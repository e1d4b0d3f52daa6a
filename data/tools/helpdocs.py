#!/usr/bin/env python3
"""Writes the manual page and the bash, zsh and fish completions from the text
`solvane --help` prints, so the options are described in one place only.

    helpdocs.py HELP.txt VERSION DATE OUTDIR

The help text is read as: a "Usage:" line, description paragraphs, then sections
whose header ends with ":" and whose entries are indented option names (long, short
or single-dash long, comma-separated), an optional argument in capitals or <angle
brackets>, or a choice of lower-case words ("steady|voice|follow"), and a description that may continue on more-indented lines.
"""
import os
import re
import sys

OPTION = re.compile(
    r"^\s{1,8}(?P<names>-{1,2}[A-Za-z][\w-]*(?:,\s*-{1,2}[A-Za-z][\w-]*)*)"
    r"(?P<arg>(?:[ =](?:<[^>]+>|[A-Z][A-Z_-]*(?:\.\.\.)?|\[[^\]]+\]|[a-z]+(?:\|[a-z]+)+))*)"
    r"(?:\s+(?P<desc>\S.*))?$")


class Option:
    def __init__(self, names, arg, desc):
        self.names = names
        self.arg = arg.strip()
        self.desc = desc

    @property
    def takes_files(self):
        return "FILE" in self.arg.upper()

    @property
    def choices(self):
        """The words the argument may be, when the help lists them; else empty."""
        return self.arg.split("|") if re.fullmatch(r"[a-z]+(?:\|[a-z]+)+", self.arg) else []

    @property
    def repeats(self):
        return self.arg.endswith("...")


def parse(text):
    lines = text.splitlines()
    usage, description, sections = "", [], []
    paragraph = []
    for i, line in enumerate(lines):
        if line.startswith("Usage:"):
            usage = re.sub(r"^Usage:\s*\S*solvane", "solvane", line).strip()
            continue
        if sections or (line and not line.startswith(" ") and line.rstrip().endswith(":")):
            if line and not line.startswith(" ") and line.rstrip().endswith(":"):
                sections.append((line.rstrip()[:-1], []))
                continue
            entries = sections[-1][1]
            m = OPTION.match(line)
            if m:
                names = [n.strip() for n in m.group("names").split(",")]
                entries.append(Option(names, m.group("arg"), m.group("desc") or ""))
            elif line.strip() and entries:
                entries[-1].desc = (entries[-1].desc + " " + line.strip()).strip()
            continue
        if line.strip():
            paragraph.append(line.strip())
        elif paragraph:
            description.append(" ".join(paragraph))
            paragraph = []
    if paragraph:
        description.append(" ".join(paragraph))
    sections = [(title, opts) for title, opts in sections if opts]
    if not usage or not sections:
        sys.exit("helpdocs: the help text has no usage line or no options")
    return usage, description, sections


def roff(text):
    text = text.replace("\\", "\\e").replace("-", "\\-")
    return re.sub(r"^([.'])", r"\\&\1", text)


def man_page(usage, description, sections, version, date):
    name_line = description[0] if description else "a teleprompter"
    out = [
        f'.TH SOLVANE 1 "{date}" "Solvane {version}" "User Commands"',
        ".SH NAME",
        "solvane \\- " + roff(name_line.rstrip(".")[0].lower() + name_line.rstrip(".")[1:]),
        ".SH SYNOPSIS",
        ".B solvane",
        roff(usage[len("solvane"):].strip()),
        ".SH DESCRIPTION",
    ]
    for para in description:
        out += [roff(para), ".PP"]
    if out[-1] == ".PP":
        out.pop()
    out.append(".SH OPTIONS")
    for title, options in sections:
        out += [".SS " + roff(title)]
        for o in options:
            head = ", ".join(f"\\fB{roff(n)}\\fR" for n in o.names)
            if o.arg:
                head += " \\fI" + roff(o.arg) + "\\fR"
            out += [".TP", head, roff(o.desc)]
    out += [
        ".SH EXIT STATUS",
        "0 on success; 1 when a remote\\-control command finds no running Solvane, it does",
        "not answer, or it could not do what was asked (the reason goes to standard error);",
        "2 for a mistake on the command line.",
        ".SH FILES",
        ".TP",
        ".I $XDG_DATA_HOME/Solvane/scripts.json",
        "The scripts (by default under \\fI~/.local/share\\fR).",
        ".TP",
        ".I $XDG_CONFIG_HOME/Solvane/Solvane.conf",
        "The settings (by default under \\fI~/.config\\fR).",
        ".TP",
        ".I $XDG_CONFIG_HOME/autostart/",
        "Holds Solvane's entry while \\(lqStart Solvane when I log in\\(rq is on.",
        "",
    ]
    return "\n".join(out)


def all_options(sections):
    return [o for _, options in sections for o in options]


def bash_completion(sections):
    options = all_options(sections)
    words = " ".join(n for o in options for n in o.names)
    file_opts = "|".join(n for o in options if o.takes_files for n in o.names)
    value_opts = "|".join(n for o in options if o.arg and not o.takes_files and not o.choices
                          for n in o.names)
    choice_cases = "".join(
        f"""
        {'|'.join(o.names)})
            COMPREPLY=($(compgen -W "{' '.join(o.choices)}" -- "$cur"))
            return ;;""" for o in options if o.choices)
    repeat_opts = " ".join(n for o in options if o.repeats and o.takes_files for n in o.names)
    return f"""# bash completion for solvane, generated from solvane --help
_solvane()
{{
    local cur=${{COMP_WORDS[COMP_CWORD]}} prev=${{COMP_WORDS[COMP_CWORD-1]}}
    COMPREPLY=()
    local first=${{COMP_WORDS[1]}}
    if [[ $COMP_CWORD -gt 1 && " {repeat_opts} " == *" $first "* ]]; then
        compopt -o filenames
        COMPREPLY=($(compgen -f -- "$cur"))
        return
    fi
    case $prev in
        {file_opts or "--no-such-option"})
            compopt -o filenames
            COMPREPLY=($(compgen -f -- "$cur"))
            return ;;{choice_cases}
        {value_opts or "--no-such-option"})
            return ;;
    esac
    if [[ $COMP_CWORD -eq 1 ]]; then
        COMPREPLY=($(compgen -W "{words}" -- "$cur"))
    fi
}}
complete -F _solvane solvane
"""


def zsh_escape(text):
    return text.replace("\\", "\\\\").replace("'", "'\\''").replace("[", "\\[").replace(
        "]", "\\]").replace(":", "\\:")


def zsh_completion(sections):
    entries = []
    for o in all_options(sections):
        for n in o.names:
            entry = f"(- *){n}[{zsh_escape(o.desc)}]"
            if o.takes_files and o.repeats:
                entry = f"(-){n}[{zsh_escape(o.desc)}]:file:_files"
                entries.append(f"'{entry}'")
                entries.append("'*:file:_files'")
                continue
            if o.takes_files:
                entry += ":file:_files"
            elif o.choices:
                entry += f":{n.lstrip('-')}:({' '.join(o.choices)})"
            elif o.arg.startswith("["):  # may be left out
                entry += f"::{zsh_escape(o.arg.strip('[]').lower())}: "
            elif o.arg:
                entry += f":{zsh_escape(o.arg.lower())}: "
            entries.append(f"'{entry}'")
    body = " \\\n    ".join(dict.fromkeys(entries))
    return f"""#compdef solvane
# zsh completion for solvane, generated from solvane --help
_arguments \\
    {body}
"""


def fish_escape(text):
    return text.replace("\\", "\\\\").replace("'", "\\'")


def fish_completion(sections):
    out = ["# fish completion for solvane, generated from solvane --help",
           "complete -c solvane -f"]
    for o in all_options(sections):
        flags = []
        for n in o.names:
            if n.startswith("--"):
                flags.append(f"-l {n[2:]}")
            elif len(n) == 2:
                flags.append(f"-s {n[1:]}")
            else:
                flags.append(f"-o {n[1:]}")
        kind = " -r -F" if o.takes_files else (" -x" if o.arg else "")
        if o.choices:
            kind += f" -a '{' '.join(o.choices)}'"
        out.append(f"complete -c solvane {' '.join(flags)}{kind} -d '{fish_escape(o.desc)}'")
    return "\n".join(out) + "\n"


def main():
    help_file, version, date, outdir = sys.argv[1:5]
    with open(help_file, encoding="utf-8") as f:
        usage, description, sections = parse(f.read())
    os.makedirs(outdir, exist_ok=True)
    outputs = {
        "solvane.1": man_page(usage, description, sections, version, date),
        "solvane.bash": bash_completion(sections),
        "_solvane": zsh_completion(sections),
        "solvane.fish": fish_completion(sections),
    }
    for name, text in outputs.items():
        with open(os.path.join(outdir, name), "w", encoding="utf-8") as f:
            f.write(text)


if __name__ == "__main__":
    main()
