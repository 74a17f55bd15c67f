// The .NET side of the save-file peer tests, run under Mono: reads files
// our C++ writer made into the record classes of GameRecords.cs and prints
// them canonically ("read"), writes them again with BinaryFormatter
// ("rewrite"), writes them again with their lists unassigned ("null-lists"),
// and writes records it builds itself ("make-tower", "make-points",
// "make-hero") for our reader to check.
using System;
using System.Collections;
using System.Collections.Generic;
using System.IO;
using System.Reflection;
using System.Runtime.CompilerServices;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;

static class GamePeer {
    // The library our C++ writer names for every game record.
    public const string OurLibrary = "TowerGame, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

    static int Main(string[] args) {
        try {
            if (args.Length == 2 && args[0] == "read") {
                Console.Write(Canonical.Of(Read(args[1])));
                return 0;
            }
            if (args.Length == 3 && args[0] == "rewrite") {
                Write(args[2], Read(args[1]));
                return 0;
            }
            if (args.Length == 3 && args[0] == "null-lists") {
                Write(args[2], Unassigned.Lists(Read(args[1])));
                return 0;
            }
            if (args.Length == 2 && args[0] == "make-tower") { Write(args[1], Made.Tower()); return 0; }
            if (args.Length == 2 && args[0] == "make-points") { Write(args[1], Made.Points()); return 0; }
            if (args.Length == 2 && args[0] == "make-hero") { Write(args[1], Made.Hero()); return 0; }
        } catch (Exception e) {
            Console.Error.WriteLine("game peer: " + e.GetType().Name + ": " + e.Message);
            return 2;
        }
        Console.Error.WriteLine("usage: game-peer read FILE | rewrite|null-lists FILE OUT | make-tower|make-points|make-hero OUT");
        return 64;
    }

    static object Read(string path) {
        using (var f = File.OpenRead(path)) {
            var formatter = new BinaryFormatter();
            formatter.Binder = new GameLibraryBinder();
            return formatter.Deserialize(f);
        }
    }

    static void Write(string path, object root) {
        using (var f = File.Create(path)) new BinaryFormatter().Serialize(f, root);
    }
}

// Resolves our library name (also inside generic arguments) to this program.
sealed class GameLibraryBinder : SerializationBinder {
    public override Type BindToType(string assemblyName, string typeName) {
        string here = typeof(GamePeer).Assembly.FullName;
        string name = typeName.Replace(GamePeer.OurLibrary, here);
        string assembly = assemblyName == GamePeer.OurLibrary ? here : assemblyName;
        Type t = Type.GetType(name + ", " + assembly);
        if (t == null) throw new SerializationException("no type " + name + " in " + assembly);
        return t;
    }
}

// Sets every List<T> field of the game records in a graph to null, which is
// what BinaryFormatter writes for a list field that was never assigned. The
// items are visited first, so lists inside them are unassigned too. A
// machine's stop list is left alone: it is always handed to the machine's
// constructor, and its stop indices would mean nothing without it.
static class Unassigned {
    public static object Lists(object root) {
        Visit(root, new HashSet<object>(new SameObject()));
        return root;
    }

    static void Visit(object v, HashSet<object> seen) {
        if (v == null || v is string || v.GetType().IsPrimitive || v is IDictionary || !seen.Add(v)) return;
        if (v is IEnumerable) {
            foreach (object item in (IEnumerable)v) Visit(item, seen);
            return;
        }
        if (v.GetType().Assembly != typeof(GamePeer).Assembly) return;
        foreach (FieldInfo f in v.GetType().GetFields(BindingFlags.Instance | BindingFlags.Public | BindingFlags.NonPublic)) {
            if (f.IsNotSerialized) continue;
            Visit(f.GetValue(v), seen);
            bool isList = f.FieldType.IsGenericType && f.FieldType.GetGenericTypeDefinition() == typeof(List<>);
            if (isList && f.Name != "ElevatorStops") f.SetValue(v, null);
        }
    }

    sealed class SameObject : IEqualityComparer<object> {
        public new bool Equals(object a, object b) { return ReferenceEquals(a, b); }
        public int GetHashCode(object o) { return RuntimeHelpers.GetHashCode(o); }
    }
}

// Records built here; tests/persistence/PeerTest.cpp checks the same values.
static class Made {
    public static Tower Tower() {
        var t = new Tower(3, 2, 3, true, false, 2);
        var top = new Coordinates(1, 2, 0);
        t.TopList.Add(top);
        t.topTargetPoints.Add(new TopPoint(top));
        t.topSpecialPoints.Add(new TopPoint(new Coordinates(0, 1, 1)) { iWasHere = true });
        t.heroPosition = top;
        t.Start = new Coordinates(0, 0, 0);
        t.End = new Coordinates(1, 2, 2);
        t.MainSave.lastAddNrPOINT = 4;
        t.MainSave.heroVisibleFrom["negativeX"] = false;

        var upper = new Coordinates(1, 1, 1);
        var lower = new Coordinates(0, 1, 1);
        var stops = new List<ElevatorStop> {
            new ElevatorStop(1, upper, false, true, "ELEVATOR"), new ElevatorStop(0, lower, true, false, "ELEVATOR")
        };
        var machine = new ElevatorControl(0, null, stops, 1, lower);
        t.DefaultElevatorStarts.Add(machine);
        t.TowerMatrix[1, 1, 1].ElevatorPanel = new ElevatorControl(0, upper, stops, 1, lower);
        t.TowerMatrix[0, 1, 1].ElevatorPanel = new ElevatorControl(1, lower, stops, 1, lower);
        t.ElevatorControls.Add(t.TowerMatrix[0, 1, 1].ElevatorPanel);
        t.TowerMatrix[0, 1, 1].HorizontalPanel = machine;

        Field f = t.TowerMatrix[1, 2, 0];
        f.Road = 1;
        f.isTransit = true;
        f.Number = 7;
        f.SpecialFunction.TOP = true;
        f.SpecialFunction.ShortENDCoordinatesPlatform = new Coordinates(1, 0, 2);
        f.ObjectsToDraw.Add(new ObjectToDraw("Drabina", 0, 90, 0, null));
        f.ObjectsToDraw.Add(new ObjectToDraw("ElevatorKlatka", 0, -90, 0, "CLICABLEarea"));
        f.VisibleFrom["positiveZ"] = false;
        f.flower = new int[] { 5, 3 };

        t.ShortcutWays.Add(new ShortcutWay { Road = true, WayLong = 6, From = new Coordinates(0, 0, 2), To = new Coordinates(1, 0, 2), NumFrom = 3, NumTo = 9 });
        t.LongestRoad.Where = new Coordinates(0, 2, 2);
        t.LongestRoad.Number = 11;
        var step = new Step { Coordinates = new Coordinates(1, 1, 0) };
        step.Cover.Add(new CoverItem { Coordinates = new Coordinates(0, 2, 1), VisibleFromKey = "negativeZ", From = "COVERED" });
        t.Push(step);
        return t;
    }

    public static pointsSave Points() {
        var p = new pointsSave(new List<TopPoint> { new TopPoint(new Coordinates(3, 4, 5)) { iWasHere = true } },
                               new List<TopPoint>());
        p.targetsALL = 1;
        p.targetsVisited = 1;
        p.specialsALL = 0;
        p.specialsVisited = 0;
        return p;
    }

    public static heroSave Hero() {
        var sides = Sides.AllVisible();
        sides["positiveX"] = false;
        return new heroSave(new Coordinates(6, 2, 4), sides, true, 9);
    }
}
