#!/usr/bin/env python3
"""Checks how the sources include each other.

Every header of ours is included by its path from src/ ("core/appmodel.h"),
each folder includes only the folders below it, and a backend folder's headers
are included only inside the folder that owns it (and by that folder's tests).
Prints each line that breaks a rule and exits with 1 if there is one.
"""
import os
import re
import sys

# What each folder of src/ may include besides itself. A folder not named here
# may include nothing of ours: core is the bottom.
MAY_INCLUDE = {
    'core': set(),
    'layout': {'core'},
    'import': {'core'},
    'audio': {'core'},
    'platform': {'core'},
    'speech': {'core', 'audio'},
    'webremote': {'core', 'layout', 'ui'},
    'ui': {'core', 'layout'},
    'app': {'core', 'layout', 'import', 'audio', 'platform', 'speech', 'webremote', 'ui'},
}

# Backends behind a narrow interface: only their owner (and its tests and
# benchmarks) includes them.
PRIVATE_FOLDERS = {
    'platform/x11': 'platform',
    'platform/portal': 'platform',
    'platform/wayland': 'platform',
    'speech': 'speech',
}

# The headers of a private folder that others may include: speech is reached
# through the client and service the application holds and the recogniser
# process's entry.
PUBLIC_HEADERS = {
    'speech/pocketsphinxservice.h',
    'speech/recogniserclient.h',
    'speech/recogniserserver.h',
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def main(root):
    src = os.path.join(root, 'src')
    ours = {}
    for folder, _, files in os.walk(src):
        for name in files:
            if name.endswith('.h'):
                ours[name] = os.path.relpath(os.path.join(folder, name), src)
    ours['buildinfo.h'] = 'core/buildinfo.h'
    paths = set(ours.values())

    faults = []
    for top in ('src', 'tests', 'bench'):
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs[:] = [d for d in dirs if not d.startswith('build')]
            for name in files:
                if not name.endswith(('.cpp', '.h', '.c')):
                    continue
                path = os.path.join(folder, name)
                rel = os.path.relpath(path, root)
                parts = rel.split('/')
                # The folder the file belongs to: src/<top>, or for tests and
                # benchmarks the src folder they are about (tests/unit/<top>).
                if parts[0] == 'src':
                    owner = parts[1]
                elif parts[0] == 'tests' and len(parts) > 3 and parts[1] == 'unit':
                    owner = parts[2]
                else:
                    owner = None
                with open(path, encoding='utf-8') as source:
                    for number, line in enumerate(source, 1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        included = match.group(1)
                        where = f'{rel}:{number}: "{included}"'
                        if included not in paths:
                            if os.path.basename(included) in ours:
                                faults.append(f'{where} is ours: include it as "{ours[os.path.basename(included)]}"')
                            continue
                        target = included.split('/')[0]
                        for private, keeper in PRIVATE_FOLDERS.items():
                            if (included.startswith(private + '/') and included not in PUBLIC_HEADERS
                                    and owner != keeper and parts[0] != 'bench'):
                                faults.append(f'{where} belongs to {keeper} alone')
                        if parts[0] == 'src' and target != owner and target not in MAY_INCLUDE.get(owner, set()):
                            faults.append(f'{where}: {owner} may not include {target}')
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else os.getcwd()))
