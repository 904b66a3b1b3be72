// The names of the person's files as the core's working folder holds them: written once here for
// the page, which makes them, and the client, which hands them over.

// The plain form of a name: no folder part and no NUL, not "." or "..", and nothing the tool
// could take for an option (a leading "-").
export function plainFileName(name) {
  return (
    String(name)
      .replace(/[/\\\0]/g, '_')
      .replace(/^-/, '_')
      .replace(/^\.\.?$/, '_') || 'input'
  );
}

export const isPlainFileName = (name) => typeof name === 'string' && name !== '' && plainFileName(name) === name;

// The plain names of several files, each different: "a (2).txt" for the second "a.txt".
export function uniqueFileNames(names) {
  const taken = new Set();
  return names.map((original) => {
    const base = plainFileName(original);
    let name = base;
    const dot = base.lastIndexOf('.');
    const [stem, ext] = dot > 0 ? [base.slice(0, dot), base.slice(dot)] : [base, ''];
    for (let n = 2; taken.has(name); ++n) name = `${stem} (${n})${ext}`;
    taken.add(name);
    return name;
  });
}
