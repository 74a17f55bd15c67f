// The .NET side of the nrbf peer tests, run under Mono. It serialises sample
// graphs with BinaryFormatter for our reader to check ("write"), and
// deserialises files our writer made into its own classes ("read"), checks
// them against the same sample built here and prints a canonical text of
// what it read. Field values are compared, not just whether reading threw:
// BinaryFormatter silently skips a misspelt member. Cases are registered by
// name in Cases.All; a test adds its own classes and a case, nothing else.
using System;
using System.IO;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;

static class Peer {
    // The library name our C++ writer gives the sample classes; the binder
    // maps it onto this program's own assembly.
    public const string OurLibrary = "TowerPeerSamples, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

    static int Main(string[] args) {
        if (args.Length < 2 || !Cases.All.ContainsKey(args[1])) return Usage();
        Func<object> make = Cases.All[args[1]];
        try {
            switch (args[0]) {
            case "print":
                Console.Write(Canonical.Of(make()));
                return 0;
            case "write":
                if (args.Length != 3) return Usage();
                using (var f = File.Create(args[2])) new BinaryFormatter().Serialize(f, make());
                return 0;
            case "read":
                if (args.Length != 3) return Usage();
                return Read(args[2], make());
            }
        } catch (Exception e) {
            Console.Error.WriteLine("peer: " + e.GetType().Name + ": " + e.Message);
            return 2;
        }
        return Usage();
    }

    static int Read(string path, object expected) {
        object read;
        using (var f = File.OpenRead(path)) {
            var formatter = new BinaryFormatter();
            formatter.Binder = new OurLibraryBinder();
            read = formatter.Deserialize(f);
        }
        string got = Canonical.Of(read);
        Console.Write(got);
        if (got == Canonical.Of(expected)) return 0;
        Console.Error.WriteLine("peer: MISMATCH: the file's values differ from the sample");
        return 1;
    }

    static int Usage() {
        Console.Error.WriteLine("usage: peer print CASE | write CASE FILE | read CASE FILE; cases: " +
                                string.Join(", ", Cases.All.Keys));
        return 64;
    }
}

// Resolves type names that mention our library to this assembly's types,
// generic arguments included; leaves every other type to the default.
sealed class OurLibraryBinder : SerializationBinder {
    public override Type BindToType(string assemblyName, string typeName) {
        string here = typeof(Peer).Assembly.FullName;
        string name = typeName.Replace(Peer.OurLibrary, here);
        string assembly = assemblyName == Peer.OurLibrary ? here : assemblyName;
        Type t = Type.GetType(name + ", " + assembly);
        if (t == null) throw new SerializationException("no type " + name + " in " + assembly);
        return t;
    }
}
