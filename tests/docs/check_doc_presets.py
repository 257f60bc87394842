#!/usr/bin/env python3
"""Checks that every `cmake`, `ctest` or `cpack` command with --preset in the given Markdown files
names a preset of the right kind that exists in CMakePresets.json, in code blocks and inline code
alike.

    check_doc_presets.py CMakePresets.json FILE.md...
"""
import json
import re
import sys

KINDS = {
    "workflow": "workflowPresets",
    "build": "buildPresets",
    "configure": "configurePresets",
    "test": "testPresets",
    "package": "packagePresets",
}

# A command up to its --preset NAME (or --preset=NAME), on one line.
COMMAND = re.compile(r"\b(cmake|ctest|cpack)\b([^`\n|;&]*?)--preset[= ]([A-Za-z0-9_.-]+)")


def kind_of(program, options):
    if program == "ctest":
        return "test"
    if program == "cpack":
        return "package"
    if "--workflow" in options:
        return "workflow"
    if "--build" in options:
        return "build"
    return "configure"


def main():
    with open(sys.argv[1]) as f:
        presets = json.load(f)
    names = {kind: {p["name"] for p in presets.get(key, [])} for kind, key in KINDS.items()}
    problems = []
    for path in sys.argv[2:]:
        with open(path) as f:
            text = f.read()
        found = 0
        for number, line in enumerate(text.splitlines(), 1):
            for program, options, name in COMMAND.findall(line):
                found += 1
                kind = kind_of(program, options)
                if name not in names[kind]:
                    problems.append("%s:%d: no %s preset named %r: %s"
                                    % (path, number, kind, name, line.strip()))
        if found == 0:
            problems.append("%s: no command with --preset found" % path)
        print("%s: %d commands with --preset" % (path, found))
    for problem in problems:
        print(problem)
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
